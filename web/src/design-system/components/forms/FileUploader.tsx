import { useRef, type ChangeEvent, type HTMLAttributes, type ReactNode } from 'react';
import cx from 'classnames';
import type { BtnKind, Size, ThemeColor } from '../../core/types';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';
import { FormItem } from './FormItem';

export interface FileUploaderProps extends Omit<
  HTMLAttributes<HTMLDivElement>,
  'onChange' | 'color' | 'children' | 'id'
> {
  accept?: string[];
  multiple?: boolean;
  onChange?: (event: ChangeEvent<HTMLInputElement>) => void;
  buttonLabel?: ReactNode;
  kind?: BtnKind;
  color?: ThemeColor;
  size?: Size;
  icon?: ReactNode;
  hasIconOnly?: boolean;
  disabled?: boolean;
  label?: ReactNode;
  helperText?: ReactNode;
  id?: string;
}

/** A button that opens the file chooser of a hidden file input. */
export function FileUploader({
  accept = [],
  multiple,
  onChange,
  buttonLabel,
  kind,
  color,
  size,
  icon,
  hasIconOnly,
  disabled,
  label,
  helperText,
  id,
  className,
  ...rest
}: FileUploaderProps) {
  const prefix = usePrefix();
  const input = useRef<HTMLInputElement>(null);

  return (
    <FormItem
      {...rest}
      label={label}
      helperText={helperText}
      disabled={disabled}
      id={id}
      className={cx(`${prefix}-file-uploader`, className)}
    >
      {(field) => (
        <>
          <Btn
            type="button"
            kind={kind}
            color={color}
            size={size}
            icon={icon}
            hasIconOnly={hasIconOnly}
            disabled={disabled}
            onClick={() => {
              if (!disabled) input.current?.click();
            }}
          >
            {buttonLabel}
          </Btn>
          <input
            ref={input}
            type="file"
            className={`${prefix}-visually-hidden`}
            // The button before it is the control; this one is only clicked by it.
            aria-hidden="true"
            tabIndex={-1}
            accept={accept.join(',')}
            multiple={multiple}
            disabled={disabled}
            {...field}
            onChange={(event) => {
              event.preventDefault();
              if (!disabled) onChange?.(event);
            }}
          />
        </>
      )}
    </FormItem>
  );
}
