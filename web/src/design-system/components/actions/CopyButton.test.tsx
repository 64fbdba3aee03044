import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { CopyButton } from './CopyButton';

describe('CopyButton', () => {
  it('says the copy text after a click until the pointer or focus leaves', () => {
    const onClick = vi.fn();
    render(<CopyButton copyText="Copied" iconDescription="Copy" onClick={onClick} />);
    const button = screen.getByRole('button', { name: 'Copy' });
    expect(button).toHaveClass('tvq-btn--ghost', 'tvq-btn--icon');

    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledTimes(1);
    expect(screen.getByRole('button', { name: 'Copied' })).toBe(button);

    fireEvent.mouseLeave(button);
    expect(screen.getByRole('button', { name: 'Copy' })).toBe(button);

    fireEvent.click(button);
    fireEvent.blur(button);
    expect(screen.getByRole('button', { name: 'Copy' })).toBe(button);
  });
});
