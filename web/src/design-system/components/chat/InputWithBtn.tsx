import {
  useCallback,
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type ChangeEvent,
  type FocusEvent,
  type KeyboardEvent,
  type ReactNode,
  type Ref,
  type TextareaHTMLAttributes,
} from 'react';
import { PaperAirplaneIcon } from '@heroicons/react/24/outline';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { chain } from '../../core/chain';
import { Btn } from '../actions/Btn';

export interface InputWithBtnProps extends Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'onSubmit'> {
  label?: ReactNode;
  submitLabel?: string;
  onSubmit?: (text: string) => void;
  disabled?: boolean;
  ref?: Ref<HTMLTextAreaElement>;
  /** The text the input starts with. */
  initialText?: string;
}

/**
 * The chat input: it holds its own text; Enter sends, Shift+Enter adds a line. `disabled`
 * only blocks sending, the text stays editable.
 */
export function InputWithBtn({
  label,
  submitLabel,
  onSubmit,
  disabled,
  ref,
  children,
  className,
  id,
  onFocus,
  onBlur,
  onChange,
  onKeyDown,
  initialText = '',
  ...rest
}: InputWithBtnProps) {
  const prefix = usePrefix();
  const b = `${prefix}-input-with-btn`;
  const generated = useId();
  const inputId = id ?? generated;
  const [text, setText] = useState(initialText);
  const [focused, setFocused] = useState(false);
  const input = useRef<HTMLTextAreaElement | null>(null);
  const setRefs = useCallback(
    (element: HTMLTextAreaElement | null) => {
      input.current = element;
      if (typeof ref === 'function') ref(element);
      else if (ref) ref.current = element;
    },
    [ref],
  );

  // Engines without content-sized fields (WebKitGTK) grow the textarea from its text here;
  // the style sheet's minimum and maximum heights still hold.
  useLayoutEffect(() => {
    const element = input.current;
    if (!element || (typeof CSS !== 'undefined' && CSS.supports?.('field-sizing', 'content'))) return;
    element.style.height = 'auto';
    element.style.height = `${element.scrollHeight}px`;
  }, [text]);

  const submit = () => {
    if (onSubmit && text !== '') onSubmit(text);
    setText('');
  };

  const keyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    // Enter that ends an input-method composition only confirms the composed text.
    const composing = event.nativeEvent.isComposing || event.keyCode === 229;
    if (event.key === 'Enter' && !event.shiftKey && !disabled && !composing) {
      event.preventDefault();
      submit();
    }
  };

  return (
    <div className={cx(b, `${prefix}-chat-input`, className, { [`${b}--focused`]: focused })}>
      <label className={`${prefix}-visually-hidden`} htmlFor={inputId}>
        {label}
      </label>
      <textarea
        ref={setRefs}
        id={inputId}
        rows={1}
        className={`${b}__input`}
        value={text}
        {...rest}
        onFocus={chain<FocusEvent<HTMLTextAreaElement>>(() => setFocused(true), onFocus)}
        onBlur={chain<FocusEvent<HTMLTextAreaElement>>(() => setFocused(false), onBlur)}
        onChange={chain<ChangeEvent<HTMLTextAreaElement>>((event) => setText(event.target.value), onChange)}
        onKeyDown={chain(keyDown, onKeyDown)}
      />
      {children}
      <Btn
        size="md"
        hasIconOnly
        className={`${b}__btn`}
        icon={<PaperAirplaneIcon />}
        aria-label={submitLabel}
        disabled={text === '' || disabled}
        onClick={submit}
      />
    </div>
  );
}

export { InputWithBtn as ChatInput };
