import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { Tag } from './Tag';

describe('Tag', () => {
  it('titles a text label with the text and closes through its button', () => {
    const onClose = vi.fn();
    const { container } = render(
      <Tag color="iris" closable closeBtnLabel="Remove" onClose={onClose} icon={<svg className="own" />}>
        Beta
      </Tag>,
    );
    expect(container.firstElementChild!.className).toBe('tvq-tag tvq-tag--sm tvq-tag--iris tvq-tag--closable');
    expect(screen.getByText('Beta')).toHaveAttribute('title', 'Beta');
    expect(container.querySelector('svg')!.getAttribute('class')).toBe('own tvq-tag__icon');
    const close = screen.getByRole('button', { name: 'Remove' });
    expect(close).toHaveClass('tvq-tag__close-btn', 'tvq-btn--ghost', 'tvq-btn--xs', 'tvq-btn--icon');
    fireEvent.click(close);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('leaves the title empty for other children and has no button unless closable', () => {
    render(
      <Tag>
        <b>bold</b>
      </Tag>,
    );
    expect(screen.getByText('bold').parentElement).toHaveAttribute('title', '');
    expect(screen.queryByRole('button')).not.toBeInTheDocument();
  });
});
