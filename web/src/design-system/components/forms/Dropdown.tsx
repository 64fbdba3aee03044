import type { ReactNode } from 'react';
import { Label, Listbox, ListboxButton, ListboxOption, ListboxOptions } from '@headlessui/react';
import { CheckIcon, ChevronUpDownIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { anchorFor } from '../../core/anchor';

export interface DropdownProps<T> {
  items: T[];
  value?: T | null;
  onChange?: (item: T) => void;
  itemToString?: (item: T) => string;
  label?: ReactNode;
  placeholder?: string;
  size?: 'sm' | 'md' | 'lg';
  disabled?: boolean;
  className?: string;
}

/** The list-box twin of the combobox: a button showing the value and a list to choose from. */
export function Dropdown<T>({
  items,
  value = null,
  onChange,
  itemToString = String,
  label,
  placeholder,
  size = 'md',
  disabled,
  className,
}: DropdownProps<T>) {
  const prefix = usePrefix();
  const btn = `${prefix}-listbox__btn`;
  const text = value === null || value === undefined ? placeholder : itemToString(value);

  return (
    <div className={cx(`${prefix}-listbox`, `${prefix}-form-item`, `${prefix}-dropdown`, className)}>
      <Listbox value={value as T} onChange={(item: T) => onChange?.(item)} disabled={disabled}>
        {label !== undefined && <Label className={`${prefix}-label`}>{label}</Label>}
        <ListboxButton className={cx(btn, `${btn}--${size}`)}>
          <span className={`${prefix}-listbox__label`} title={text}>
            {text}
          </span>
          <ChevronUpDownIcon className={`${btn}__icon`} />
        </ListboxButton>
        <ListboxOptions as="ul" anchor={anchorFor('bottom')} className={`${prefix}-listbox__items`}>
          {items.map((item, index) => (
            <ListboxOption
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
            </ListboxOption>
          ))}
        </ListboxOptions>
      </Listbox>
    </div>
  );
}
