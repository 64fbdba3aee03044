import type { ReactNode, Ref, TextareaHTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { FormItem, type FormItemTexts } from './FormItem';

export interface TextAreaProps extends FormItemTexts, Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'id'> {
  label?: ReactNode;
  ref?: Ref<HTMLTextAreaElement>;
}

export function TextArea({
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
  ...rest
}: TextAreaProps) {
  const prefix = usePrefix();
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
        <textarea
          className={cx(`${prefix}-text-area`, className, { [`${prefix}-text-area--read-only`]: readOnly })}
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
