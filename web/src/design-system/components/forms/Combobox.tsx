import { useId, useState, type HTMLAttributes, type InputHTMLAttributes, type ReactNode, type Ref } from 'react';
import {
  Combobox as HeadlessCombobox,
  ComboboxButton,
  ComboboxInput,
  ComboboxOption,
  ComboboxOptions,
  Label,
} from '@headlessui/react';
import { CheckIcon, ChevronUpDownIcon } from '@heroicons/react/24/outline';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { anchorFor } from '../../core/anchor';
import { OptionalText, FormItemTexts } from './FormItem';
import { filterItems } from './filterItems';

export interface ComboboxProps<T> extends Omit<
  HTMLAttributes<HTMLDivElement>,
  'onChange' | 'placeholder' | 'defaultValue' | 'children' | 'id'
> {
  items: T[];
  itemToString: (item: T) => string;
  value?: T | null;
  onChange?: (item: T) => void;
  label?: ReactNode;
  labelOptionalText?: ReactNode;
  placeholder?: string;
  noItemsFoundLabel?: ReactNode;
  size?: 'sm' | 'md' | 'lg';
  readOnly?: boolean;
  disabled?: boolean;
  invalid?: boolean;
  invalidText?: ReactNode;
  helperText?: ReactNode;
  id?: string;
}

/** A text field whose typed query narrows the list of items; the list opens on focus. */
export function Combobox<T>({
  items,
  itemToString,
  value = null,
  onChange,
  label,
  labelOptionalText,
  placeholder,
  noItemsFoundLabel,
  size = 'md',
  readOnly,
  disabled,
  invalid,
  invalidText,
  helperText,
  id,
  className,
  ...rest
}: ComboboxProps<T>) {
  const prefix = usePrefix();
  const generated = useId();
  const fieldId = id ?? generated;
  const [query, setQuery] = useState('');
  const offered = filterItems(items, query, itemToString);
  const hasHelper = helperText !== undefined && helperText !== null && helperText !== '';
  const helperId = `${fieldId}-helper-text`;
  const invalidId = `${fieldId}-invalid-text`;
  const btn = `${prefix}-listbox__btn`;

  return (
    <div
      {...rest}
      className={cx(`${prefix}-listbox`, `${prefix}-form-item`, `${prefix}-combobox`, className, {
        [`${prefix}-form-item--disabled`]: disabled,
      })}
    >
      <HeadlessCombobox
        immediate
        value={value}
        onChange={(item: T | null) => {
          if (item !== null) onChange?.(item);
        }}
        onClose={() => setQuery('')}
        disabled={disabled}
      >
        {label !== undefined && (
          <Label className={`${prefix}-label`}>
            {label}
            <OptionalText text={labelOptionalText} />
          </Label>
        )}
        <div className={`${prefix}-combobox__input`}>
          <ComboboxInput
            id={fieldId}
            className={cx(btn, `${btn}--${size}`, {
              [`${btn}--placeholder`]: value === null || value === undefined,
              [`${prefix}-form-item--invalid`]: invalid,
              [`${btn}--read-only`]: readOnly,
            })}
            placeholder={placeholder}
            readOnly={readOnly}
            aria-invalid={invalid}
            as={DescribedInput}
            describedBy={invalid ? invalidId : hasHelper ? helperId : undefined}
            displayValue={(item: T | null) => (item === null || item === undefined ? '' : itemToString(item))}
            onChange={(event) => setQuery(event.target.value)}
          />
          <ComboboxButton className={`${prefix}-combobox__btn`}>
            <ChevronUpDownIcon className={`${btn}__icon`} />
          </ComboboxButton>
        </div>
        {!readOnly && (
          <ComboboxOptions
            as="ul"
            anchor={anchorFor('bottom')}
            className={cx(`${prefix}-listbox__items`, `${prefix}-combobox__items`)}
          >
            {offered.length === 0 ? (
              <div className={`${prefix}-combobox__item--empty`} role="none">
                {noItemsFoundLabel}
              </div>
            ) : (
              offered.map((item, index) => (
                <ComboboxOption
                  as="li"
                  key={`${index}:${itemToString(item)}`}
                  value={item}
                  className={`${prefix}-listbox__item`}
                >
                  {({ selected }) => (
                    <>
                      {itemToString(item)} {selected && <CheckIcon />}
                    </>
                  )}
                </ComboboxOption>
              ))
            )}
          </ComboboxOptions>
        )}
      </HeadlessCombobox>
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

interface DescribedInputProps extends InputHTMLAttributes<HTMLInputElement> {
  describedBy?: string;
  ref?: Ref<HTMLInputElement>;
}

// The combobox input replaces aria-describedby with its own descriptions; this keeps ours.
function DescribedInput({ describedBy, ...props }: DescribedInputProps) {
  return <input {...props} aria-describedby={describedBy} />;
}
