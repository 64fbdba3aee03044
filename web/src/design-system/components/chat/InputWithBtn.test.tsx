import '@testing-library/jest-dom/vitest';
import { createRef } from 'react';
import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { InputWithBtn } from './InputWithBtn';

function setup(props: { disabled?: boolean } = {}) {
  const onSubmit = vi.fn();
  const onFocus = vi.fn();
  const onKeyDown = vi.fn();
  const ref = createRef<HTMLTextAreaElement>();
  const { container } = render(
    <InputWithBtn
      label="Message"
      submitLabel="Send"
      onSubmit={onSubmit}
      onFocus={onFocus}
      onKeyDown={onKeyDown}
      ref={ref}
      placeholder="Ask"
      {...props}
    />,
  );
  return {
    onSubmit,
    onFocus,
    onKeyDown,
    ref,
    root: container.firstElementChild!,
    input: screen.getByRole('textbox', { name: 'Message' }),
    send: screen.getByRole('button', { name: 'Send' }),
  };
}

describe('InputWithBtn', () => {
  it('carries the focused modifier exactly while the text area has the focus', async () => {
    const user = userEvent.setup();
    const { root, input, onFocus, ref } = setup();
    expect(ref.current).toBe(input);
    expect(root).toHaveClass('tvq-input-with-btn', 'tvq-chat-input');
    expect(root).not.toHaveClass('tvq-input-with-btn--focused');
    await user.click(input);
    expect(root).toHaveClass('tvq-input-with-btn--focused');
    expect(onFocus).toHaveBeenCalledTimes(1);
    await user.tab();
    expect(root).not.toHaveClass('tvq-input-with-btn--focused');
  });

  it('sends and clears on Enter, adds a line on Shift+Enter, ignores Enter when empty', async () => {
    const user = userEvent.setup();
    const { input, send, onSubmit, onKeyDown } = setup();
    expect(send).toBeDisabled();
    await user.click(input);
    await user.keyboard('{Enter}');
    expect(onSubmit).not.toHaveBeenCalled();
    await user.keyboard('first{Shift>}{Enter}{/Shift}second');
    expect(input).toHaveValue('first\nsecond');
    expect(send).toBeEnabled();
    await user.keyboard('{Enter}');
    expect(onSubmit).toHaveBeenCalledExactlyOnceWith('first\nsecond');
    expect(input).toHaveValue('');
    expect(onKeyDown).toHaveBeenCalled();
  });

  // Enter that confirms an input-method composition (Chinese, Japanese, Korean) is no send.
  it.each([
    ['while composing', { isComposing: true }],
    ['with the composition key code', { keyCode: 229 }],
  ])('ignores Enter %s and keeps the text', async (_, init) => {
    const user = userEvent.setup();
    const { input, onSubmit } = setup();
    await user.type(input, 'ni hao');
    const notCancelled = fireEvent.keyDown(input, { key: 'Enter', ...init });
    expect(notCancelled).toBe(true);
    expect(onSubmit).not.toHaveBeenCalled();
    expect(input).toHaveValue('ni hao');
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onSubmit).toHaveBeenCalledExactlyOnceWith('ni hao');
  });

  it('sends through its button', async () => {
    const user = userEvent.setup();
    const { input, send, onSubmit } = setup();
    await user.type(input, 'hello');
    await user.click(send);
    expect(onSubmit).toHaveBeenCalledWith('hello');
    expect(input).toHaveValue('');
  });

  it('when disabled stays editable but never sends', async () => {
    const user = userEvent.setup();
    const { input, send, onSubmit } = setup({ disabled: true });
    await user.type(input, 'hello{Enter}');
    expect(input).toHaveValue('hello\n');
    expect(send).toBeDisabled();
    await user.click(send);
    expect(onSubmit).not.toHaveBeenCalled();
  });
});
