/*
 * Makes valid, unique component names out of captions, and takes the last name out of a column
 * expression. CriarIdentificadorValido builds the name, asks donoDe whose components it must
 * differ from, adds counters until donoTemOutroComNome finds no clash, and checks the result with
 * EhIdentificadorValido.
 */
#include "Repositorio/core/Identificadores.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "platform/ui/Ownership.h"

#include <QObject>
#include <QWidget>

namespace {

bool ehSeparador(QChar c)
{
    static const QString separadores = QString::fromUtf16(u" /\\.,[]+-*?><;:{}ºª¢§=()&¨%£#@!\"'`´^~$°");
    return separadores.contains(c);
}

bool ehJanela(QObject *o)
{
    if (dynamic_cast<TJanelaDoSistema *>(o))
        return true;
    auto *w = qobject_cast<QWidget *>(o);
    return w && w->isWindow();
}

// The VCL owner: the window that holds the component, however deep it sits in its panels.
QObject *donoDe(QObject *componente)
{
    // An explicit owner wins, then the nearest window above, then the direct parent. The result
    // may be null, and then no uniqueness is checked.
    if (QObject *dono = ui::owner(componente))
        return dono;
    for (QObject *p = componente->parent(); p; p = p->parent())
        if (ehJanela(p))
            return p;
    return componente->parent();
}

// Looks among Qt children at any depth and among owned components, which need not be Qt children.
// Case is ignored, and the component itself is skipped so that its current name is no clash.
bool donoTemOutroComNome(QObject *dono, QObject *componente, const QString &nome)
{
    auto mesmoNome = [&](QObject *o) {
        return o != componente && o->objectName().compare(nome, Qt::CaseInsensitive) == 0;
    };
    for (QObject *o : dono->findChildren<QObject *>())
        if (mesmoNome(o))
            return true;
    for (QObject *o : ui::ownedComponents(dono))
        if (mesmoNome(o))
            return true;
    return false;
}

bool ehDelimitadorNome(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'=': case u'(': case u')': case u'[': case u']': case u'\t': case u'\r': case u'\n':
    case u',': case u'"':
        return true;
    default:
        return false;
    }
}

}

bool EhIdentificadorValido(const QString &nome)
{
    // Compares ranges because QChar::isLetter would accept accented letters too.
    auto letra = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    if (nome.isEmpty() || !letra(nome[0]))
        return false;
    for (QChar c : nome)
        if (!letra(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

QString CriarIdentificadorValido(QObject *componente, const QString &texto)
{
    QString nome;
    bool maiuscula = true;
    for (QChar c : texto) {
        if (ehSeparador(c)) {
            maiuscula = true;
            continue;
        }
        nome += maiuscula ? c.toUpper() : c;
        maiuscula = false;
    }
    nome = RemoverAcentos(nome);

    if (componente && !nome.isEmpty()) {
        if (QObject *dono = donoDe(componente)) {
            const QString ligacao = ehJanela(componente) ? QStringLiteral("_") : QString();
            // Each counter is added to the name already tried: Total, Total1, Total12. A window
            // gets Total_1, then Total_1_2.
            for (int contador = 1; donoTemOutroComNome(dono, componente, nome); ++contador)
                nome += ligacao + QString::number(contador);
        }
    }

    // Dropping separators can still leave a digit in front: "2ª via" becomes "2Via" and raises.
    if (!nome.isEmpty() && !EhIdentificadorValido(nome))
        throw EErro(QStringLiteral("'%1' não é um identificador válido").arg(nome));
    return nome;
}

QString ObterNomeSemQualificador(const QString &nome)
{
    if (nome.endsWith(u'"')) {
        if (nome.size() < 2)
            return {};
        // Starts before the closing quote, so it finds the opening one: x as "a b" gives a b.
        const qsizetype abre = nome.lastIndexOf(u'"', nome.size() - 2);
        return nome.mid(abre + 1, nome.size() - abre - 2);
    }
    if (nome.endsWith(u']')) {
        const qsizetype abre = nome.lastIndexOf(u'[');
        return nome.mid(abre + 1, nome.size() - abre - 2);
    }
    qsizetype inicio = 0;
    // Scans back to the nearest delimiter, so "x as Nome" gives "Nome"; a single dot is not a
    // delimiter.
    for (qsizetype i = nome.size() - 1; i >= 0; --i)
        if (ehDelimitadorNome(nome[i])) {
            inicio = i + 1;
            break;
        }
    const qsizetype pontos = nome.lastIndexOf(QStringLiteral(".."));
    // Moves the start only forward, so a ".." before the last delimiter changes nothing.
    if (pontos >= 0 && pontos + 2 > inicio)
        inicio = pontos + 2;
    return nome.mid(inicio);
}
