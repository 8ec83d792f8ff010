total += 10
