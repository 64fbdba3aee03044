import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { Btn } from './Btn';

describe('Btn', () => {
  it('builds its classes from block, caller class and modifiers', () => {
    render(
      <Btn kind="danger" size="sm" hasIconOnly fullWidth className="extra" icon={<svg data-testid="icon" />}>
        Delete
      </Btn>,
    );
    const button = screen.getByRole('button', { name: 'Delete' });
    expect(button).toHaveClass(
      'tvq-btn',
      'extra',
      'tvq-btn--danger',
      'tvq-btn--icon',
      'tvq-btn--full-width',
      'tvq-btn--sm',
    );
    expect(button.className.startsWith('tvq-btn extra')).toBe(true);
    expect(button.lastChild).toBe(screen.getByTestId('icon'));
  });

  it.each([
    [{ kind: 'theme', color: 'iris' } as const, 'tvq-btn tvq-btn--iris tvq-btn--lg'],
    [{ kind: 'theme' } as const, 'tvq-btn tvq-btn--lg'],
    [{} as const, 'tvq-btn tvq-btn--primary tvq-btn--lg'],
  ])('kind and colour %j give %s', (props, classes) => {
    render(<Btn {...props}>x</Btn>);
    expect(screen.getByRole('button').className).toBe(classes);
  });

  it('as a disabled link keeps no address, says it is disabled and ignores clicks', () => {
    const onClick = vi.fn();
    render(
      <Btn href="https://example.com/" disabled onClick={onClick}>
        Open
      </Btn>,
    );
    const link = screen.getByRole('link', { name: 'Open' });
    expect(link.tagName).toBe('A');
    expect(link).not.toHaveAttribute('href');
    expect(link).toHaveAttribute('aria-disabled', 'true');
    expect(link).toHaveAttribute('role', 'link');
    fireEvent.click(link);
    expect(onClick).not.toHaveBeenCalled();
  });

  it('as an enabled link carries its address and acts on click', () => {
    const onClick = vi.fn((event: { preventDefault: () => void }) => event.preventDefault());
    render(
      <Btn href="/a" onClick={onClick}>
        Open
      </Btn>,
    );
    const link = screen.getByRole('link', { name: 'Open' });
    expect(link).toHaveAttribute('href', '/a');
    expect(link).not.toHaveAttribute('aria-disabled');
    fireEvent.click(link);
    expect(onClick).toHaveBeenCalledTimes(1);
  });

  it('disables a button with the attribute and an `as` element with aria-disabled', () => {
    const onClick = vi.fn();
    render(
      <>
        <Btn disabled onClick={onClick}>
          Plain
        </Btn>
        <Btn as="span" disabled onClick={onClick} data-testid="custom">
          Custom
        </Btn>
      </>,
    );
    expect(screen.getByRole('button', { name: 'Plain' })).toBeDisabled();
    const custom = screen.getByTestId('custom');
    expect(custom.tagName).toBe('SPAN');
    expect(custom).toHaveAttribute('aria-disabled', 'true');
    fireEvent.click(custom);
    expect(onClick).not.toHaveBeenCalled();
  });
});
