// The children of a form that bear one of a list of names, found in one walk of the form: the
// editor's form has thousands of objects, and a findChildren per name walks them all each time.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace sf {

inline QString NomeDoFilho(const QString &nome) { return nome; }
inline QString NomeDoFilho(const char *nome) { return QString::fromLatin1(nome); }

// Each name's children of type T, in the order findChildren gives them.
template <class T, class Nomes>
QHash<QString, QList<T *>> FilhosPorNome(const QObject &pai, const Nomes &nomes)
{
    QHash<QString, QList<T *>> porNome;
    for (const auto &nome : nomes)
        porNome.insert(NomeDoFilho(nome), {});
    for (T *filho : pai.findChildren<T *>()) {
        const auto it = porNome.find(filho->objectName());
        if (it != porNome.end())
            it->append(filho);
    }
    return porNome;
}

} // namespace sf
