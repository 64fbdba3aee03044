import '@testing-library/jest-dom/vitest';
import '../../test-utils/resizeObserver';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { OverflowMenu, OverflowMenuItem } from './OverflowMenu';

describe('OverflowMenu', () => {
  it('opens its items from an icon-only button named by its tooltip', async () => {
    const user = userEvent.setup();
    const onRename = vi.fn();
    render(
      <OverflowMenu tooltipText="More actions">
        <OverflowMenuItem onClick={onRename}>Rename</OverflowMenuItem>
        <OverflowMenuItem href="https://example.com/" disabled>
          Open
        </OverflowMenuItem>
        <OverflowMenuItem danger disabled>
          Delete
        </OverflowMenuItem>
      </OverflowMenu>,
    );
    const button = screen.getByRole('button', { name: 'More actions' });
    expect(button).toHaveClass('tvq-btn', 'tvq-overflow-menu__btn', 'tvq-btn--ghost', 'tvq-btn--icon');
    await user.click(button);

    const items = screen.getAllByRole('menuitem');
    expect(items.map((item) => item.tagName)).toEqual(['BUTTON', 'A', 'BUTTON']);
    expect(items[0].closest('.tvq-overflow-menu__items')).not.toBeNull();
    expect(items[1]).not.toHaveAttribute('href');
    expect(items[1]).toHaveAttribute('aria-disabled', 'true');
    expect(items[2]).toHaveClass('tvq-overflow-menu__item', 'tvq-overflow-menu__item--danger');
    expect(items[2]).toBeDisabled();

    await user.click(items[0]);
    expect(onRename).toHaveBeenCalledTimes(1);
  });
});
