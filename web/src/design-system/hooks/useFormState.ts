import { useCallback, useMemo, useState, type FormEvent } from 'react';

export type FormErrors = Record<string, unknown>;

export interface FormState<F extends object> {
  errors: FormErrors;
  formFields: F;
  createChangeHandler: <K extends keyof F>(name: K, value: F[K]) => void;
  createSubmitHandler: (event: FormEvent) => void;
  setErrors: (errors: FormErrors) => void;
}

/**
 * Fields, changes and errors of a form. Submitting prevents the page's default, runs the
 * validation (when given), stops when it reports an error and otherwise submits the fields.
 */
export function useFormState<F extends object>(
  initialFields: F,
  onSubmit: (fields: F) => void,
  validate?: (fields: F) => FormErrors | null | undefined,
): FormState<F> {
  const [changed, setChanged] = useState<Partial<F>>({});
  const [errors, setErrors] = useState<FormErrors>({});
  const formFields = useMemo(() => ({ ...initialFields, ...changed }), [initialFields, changed]);

  const createChangeHandler = useCallback(<K extends keyof F>(name: K, value: F[K]) => {
    setChanged((current) => ({ ...current, [name]: value }));
  }, []);

  const createSubmitHandler = useCallback(
    (event: FormEvent) => {
      event.preventDefault();
      if (validate) {
        // A validation that returns nothing found no error.
        const result = validate(formFields) ?? {};
        setErrors(result);
        if (Object.keys(result).length > 0) return;
      }
      onSubmit(formFields);
    },
    [formFields, onSubmit, validate],
  );

  return { errors, formFields, createChangeHandler, createSubmitHandler, setErrors };
}
