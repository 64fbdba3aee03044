/** An action type without the first "/pending", "/fulfilled" or "/rejected" in it. */
export function getBaseActionType(type: string): string {
  return type.replace(/\/(pending|fulfilled|rejected)/, '');
}
