import { useId, type HTMLAttributes, type ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface FormItemTexts {
  label?: ReactNode;
  labelOptionalText?: ReactNode;
  required?: boolean;
  helperText?: ReactNode;
  invalid?: boolean;
  invalidText?: ReactNode;
  disabled?: boolean;
  id?: string;
}

/** What a field inside a form item receives: its id and the text that describes it. */
export interface FieldBinding {
  id: string;
  'aria-describedby'?: string;
}

export interface FormItemProps extends FormItemTexts, Omit<HTMLAttributes<HTMLDivElement>, 'children' | 'id'> {
  children: (field: FieldBinding) => ReactNode;
}

/** Label, field, helper text and invalid text around one field. */
export function FormItem({
  label,
  labelOptionalText,
  required,
  helperText,
  invalid,
  invalidText,
  disabled,
  id,
  className,
  children,
  ...rest
}: FormItemProps) {
  const prefix = usePrefix();
  const generated = useId();
  const fieldId = id ?? generated;
  const helperId = `${fieldId}-helper-text`;
  const invalidId = `${fieldId}-invalid-text`;
  const hasHelper = helperText !== undefined && helperText !== null && helperText !== '';
  const describedBy = invalid ? invalidId : hasHelper ? helperId : undefined;

  return (
    <div {...rest} className={cx(`${prefix}-form-item`, className, { [`${prefix}-form-item--disabled`]: disabled })}>
      {label !== undefined && (
        <FieldLabel htmlFor={fieldId} optionalText={labelOptionalText} required={required}>
          {label}
        </FieldLabel>
      )}
      {children({ id: fieldId, 'aria-describedby': describedBy })}
      <FormItemTexts
        helperId={helperId}
        helperText={hasHelper ? helperText : undefined}
        invalidId={invalidId}
        invalid={invalid}
        invalidText={invalidText}
      />
    </div>
  );
}

interface FieldLabelProps {
  htmlFor?: string;
  optionalText?: ReactNode;
  required?: boolean;
  children: ReactNode;
}

export function FieldLabel({ htmlFor, optionalText, required, children }: FieldLabelProps) {
  const prefix = usePrefix();
  return (
    <label className={cx(`${prefix}-label`, `${prefix}-label--xs`)} htmlFor={htmlFor}>
      {children}
      <OptionalText text={optionalText} required={required} />
    </label>
  );
}

export function OptionalText({ text, required }: { text?: ReactNode; required?: boolean }) {
  const prefix = usePrefix();
  if (text === undefined || text === null) return null;
  return (
    <span className={`${prefix}-label__optional-text`} aria-hidden={required || undefined}>
      {text}
    </span>
  );
}

interface FormItemTextsProps {
  helperId: string;
  helperText?: ReactNode;
  invalidId: string;
  invalid?: boolean;
  invalidText?: ReactNode;
}

export function FormItemTexts({ helperId, helperText, invalidId, invalid, invalidText }: FormItemTextsProps) {
  const prefix = usePrefix();
  return (
    <>
      {helperText !== undefined && (
        <div className={`${prefix}-form-item__helper-text`} id={helperId}>
          {helperText}
        </div>
      )}
      {invalid && (
        <div className={`${prefix}-form-item__invalid-text`} id={invalidId}>
          {invalidText}
        </div>
      )}
    </>
  );
}
