import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { Tooltip } from './Tooltip';

function setup(props: { closeOnClick?: boolean; describes?: boolean } = {}) {
  const own = { onFocus: vi.fn(), onMouseEnter: vi.fn(), onClick: vi.fn() };
  render(
    <Tooltip text="Settings" align="top" {...props}>
      <button type="button" {...own}>
        gear
      </button>
    </Tooltip>,
  );
  const tooltip = screen.getByRole('tooltip', { hidden: true });
  const trigger = screen.getByText('gear');
  const container = tooltip.parentElement!;
  return { own, tooltip, trigger, container };
}

describe('Tooltip', () => {
  it('labels its trigger and stays hidden while closed', () => {
    const { tooltip, trigger, container } = setup();
    expect(trigger).toHaveAttribute('aria-labelledby', tooltip.id);
    expect(trigger).toHaveAccessibleName('Settings');
    expect(tooltip).toHaveAttribute('aria-hidden', 'true');
    expect(container).toHaveClass('tvq-tooltip__container');
    expect(container).not.toHaveClass('tvq-tooltip--open');
    expect(tooltip.firstElementChild).toHaveClass('tvq-tooltip__content', 'tvq-tooltip__content--top');
  });

  it('describes a trigger that shows its own name', () => {
    const { tooltip, trigger } = setup({ describes: true });
    expect(trigger).not.toHaveAttribute('aria-labelledby');
    expect(trigger).toHaveAccessibleName('gear');
    expect(trigger).toHaveAttribute('aria-describedby', tooltip.id);
  });

  it.each([
    ['hover', fireEvent.mouseEnter, fireEvent.mouseLeave],
    ['focus', fireEvent.focus, fireEvent.blur],
  ])('opens on %s and closes again', (_, open, close) => {
    const { tooltip, trigger, container, own } = setup();
    open(trigger);
    expect(container).toHaveClass('tvq-tooltip--open');
    expect(tooltip).not.toHaveAttribute('aria-hidden');
    expect(screen.getByRole('tooltip')).toBe(tooltip);
    close(trigger);
    expect(container).not.toHaveClass('tvq-tooltip--open');
    expect(tooltip).toHaveAttribute('aria-hidden', 'true');
    expect(own.onFocus.mock.calls.length + own.onMouseEnter.mock.calls.length).toBe(1);
  });

  it('closes on click only when asked to, and still runs the trigger click', () => {
    const kept = setup();
    fireEvent.mouseEnter(kept.trigger);
    fireEvent.click(kept.trigger);
    expect(kept.container).toHaveClass('tvq-tooltip--open');
    expect(kept.own.onClick).toHaveBeenCalledTimes(1);
  });

  it('closes on click with closeOnClick', () => {
    const { trigger, container, own } = setup({ closeOnClick: true });
    fireEvent.mouseEnter(trigger);
    fireEvent.click(trigger);
    expect(container).not.toHaveClass('tvq-tooltip--open');
    expect(own.onClick).toHaveBeenCalledTimes(1);
  });
});
