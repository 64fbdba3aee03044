import { useAppSelector } from '../../store/hooks';

export function useIntegration() {
  return useAppSelector((state) => state.integration);
}
