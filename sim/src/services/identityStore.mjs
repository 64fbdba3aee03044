// The identity server's storage of codes, tokens, sessions and grants: one in-memory store per
// simulator, gone when it stops. Returns the adapter class the provider instantiates per model.
export function createIdentityStore() {
  const records = new Map(); // "model:id" -> { payload, expiresAt }
  const now = () => Date.now();

  function live(key) {
    const record = records.get(key);
    if (!record) return undefined;
    if (record.expiresAt !== undefined && record.expiresAt <= now()) {
      records.delete(key);
      return undefined;
    }
    return record.payload;
  }

  function findWhere(model, test) {
    for (const key of records.keys()) {
      if (!key.startsWith(`${model}:`)) continue;
      const payload = live(key);
      if (payload && test(payload)) return payload;
    }
    return undefined;
  }

  return class IdentityStoreAdapter {
    constructor(model) {
      this.model = model;
    }

    key(id) {
      return `${this.model}:${id}`;
    }

    async upsert(id, payload, expiresIn) {
      const expiresAt = typeof expiresIn === 'number' ? now() + expiresIn * 1000 : undefined;
      records.set(this.key(id), { payload: { ...payload }, expiresAt });
    }

    async find(id) {
      return live(this.key(id));
    }

    async findByUid(uid) {
      return findWhere(this.model, (payload) => payload.uid === uid);
    }

    async findByUserCode(userCode) {
      return findWhere(this.model, (payload) => payload.userCode === userCode);
    }

    async consume(id) {
      const payload = live(this.key(id));
      if (payload) payload.consumed = Math.floor(now() / 1000);
    }

    async destroy(id) {
      records.delete(this.key(id));
    }

    async revokeByGrantId(grantId) {
      for (const [key, record] of records) {
        if (record.payload.grantId === grantId) records.delete(key);
      }
    }
  };
}
