import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { TextInput } from './TextInput';

describe('TextInput', () => {
  it('labels the field and is described by the invalid text before the helper text', () => {
    const { rerender } = render(
      <TextInput label="Name" labelOptionalText="(optional)" helperText="Your full name" invalidText="Too short" />,
    );
    const input = screen.getByRole('textbox', { name: /Name/ });
    expect(input).toHaveClass('tvq-text-input', 'tvq-text-input--md');
    expect(input).toHaveAccessibleDescription('Your full name');
    expect(screen.getByText('(optional)')).not.toHaveAttribute('aria-hidden');

    rerender(
      <TextInput
        label="Name"
        labelOptionalText="(optional)"
        helperText="Your full name"
        invalid
        invalidText="Too short"
        required
      />,
    );
    expect(input).toHaveAttribute('aria-invalid', 'true');
    expect(input).toHaveAccessibleDescription('Too short');
    expect(screen.getByText('(optional)')).toHaveAttribute('aria-hidden', 'true');
    expect(screen.getByText('Your full name')).toHaveClass('tvq-form-item__helper-text');
  });

  it('has no description without texts and marks a disabled, read-only field', () => {
    const { container } = render(<TextInput id="code" size="lg" readOnly disabled />);
    const input = container.querySelector('input')!;
    expect(input.id).toBe('code');
    expect(input).not.toHaveAttribute('aria-describedby');
    expect(input).toHaveClass('tvq-text-input--lg', 'tvq-text-input--read-only');
    expect(container.firstElementChild).toHaveClass('tvq-form-item', 'tvq-form-item--disabled');
    expect(container.querySelector('label')).toBeNull();
  });

  it('ignores the mouse wheel on a focused number field only', () => {
    render(
      <>
        <TextInput type="number" label="Count" />
        <TextInput type="text" label="Word" />
      </>,
    );
    const count = screen.getByRole('spinbutton', { name: 'Count' });
    const word = screen.getByRole('textbox', { name: 'Word' });
    expect(fireEvent.wheel(count)).toBe(true);
    count.focus();
    expect(fireEvent.wheel(count)).toBe(false);
    word.focus();
    expect(fireEvent.wheel(word)).toBe(true);
  });
});
