"""A small random generator of our own, so that the generated levels stay the same on every
Python version."""


class Random:
    def __init__(self, seed):
        self.state = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        # xorshift64*
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return ((x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) >> 11

    def uniform(self):
        """A number in [0, 1)."""
        return self.next() / float(1 << 53)

    def below(self, n):
        return self.next() % n

    def weighted(self, entries, weights):
        total = sum(weights)
        pick = self.uniform() * total
        for entry, weight in zip(entries, weights):
            if pick < weight:
                return entry
            pick -= weight
        return entries[-1]
