#pragma once

// A read-write property of a result record: the getter bears the field's
// name, the setter "set" and the name; the value is stored unchanged.
#define RESULT_FIELD(Type, Name, Initial)                                  \
public:                                                                    \
    const Type& Name() const noexcept { return m_##Name; }                 \
    void set##Name(const Type& value) { m_##Name = value; }                \
                                                                           \
private:                                                                   \
    Type m_##Name = Initial;
