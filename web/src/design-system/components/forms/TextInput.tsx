import { useEffect, useRef, type InputHTMLAttributes, type ReactNode, type Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { FormItem, type FormItemTexts } from './FormItem';
import { mergeRefs } from './mergeRefs';

export interface TextInputProps extends FormItemTexts, Omit<InputHTMLAttributes<HTMLInputElement>, 'size' | 'id'> {
  size?: 'sm' | 'md' | 'lg';
  label?: ReactNode;
  ref?: Ref<HTMLInputElement>;
}

export function TextInput({
  size = 'md',
  type,
  readOnly,
  required,
  disabled,
  invalid,
  invalidText,
  helperText,
  label,
  labelOptionalText,
  id,
  className,
  ref,
  ...rest
}: TextInputProps) {
  const prefix = usePrefix();
  const input = useRef<HTMLInputElement>(null);
  useWheelSuppressedWhileFocused(input, type === 'number');

  return (
    <FormItem
      label={label}
      labelOptionalText={labelOptionalText}
      required={required}
      helperText={helperText}
      invalid={invalid}
      invalidText={invalidText}
      disabled={disabled}
      id={id}
    >
      {(field) => (
        <input
          ref={mergeRefs(input, ref)}
          className={cx(`${prefix}-text-input`, className, `${prefix}-text-input--${size}`, {
            [`${prefix}-text-input--read-only`]: readOnly,
          })}
          type={type}
          readOnly={readOnly}
          required={required}
          disabled={disabled}
          aria-invalid={invalid}
          {...field}
          {...rest}
        />
      )}
    </FormItem>
  );
}

/** A number field ignores the mouse wheel while it has the focus. */
function useWheelSuppressedWhileFocused(input: { current: HTMLInputElement | null }, active: boolean) {
  useEffect(() => {
    const element = input.current;
    if (!active || !element) return undefined;
    const onWheel = (event: WheelEvent) => {
      if (element.ownerDocument.activeElement === element) event.preventDefault();
    };
    element.addEventListener('wheel', onWheel, { passive: false });
    return () => element.removeEventListener('wheel', onWheel);
  }, [input, active]);
}
