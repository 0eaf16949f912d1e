/*
 * Turns an event's base name, control and signature text into the procedure name, the caption, the
 * Pascal declaration and the typed parameter list. The constructor builds the name first, because
 * the declaration and both error messages contain it, then splits the signature and has
 * TipoDeParametro classify each entry. A bad signature raises from the constructor, so no
 * half-built event remains.
 */
#include "Repositorio/script/Evento.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "platform/ui/ClassName.h"

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>

namespace {

bool ehFormulario(const QObject *controle)
{
    return dynamic_cast<const TJanelaDoSistema *>(controle) || qobject_cast<const QDialog *>(controle) ||
           qobject_cast<const QMainWindow *>(controle);
}

bool ehBotao(const QObject *controle)
{
    return qobject_cast<const QPushButton *>(controle) || ui::isVclClass(controle, QStringLiteral("TButton"));
}

bool TipoDeParametro(const QString &tipoEscrito, int &tipo, QString &prefixo, QString &tipoDeclarado)
{
    // Types are compared in lower case, while tipoDeclarado keeps the casing of the signature for
    // the declaration.
    const QString t = tipoEscrito.toLower();
    tipoDeclarado = tipoEscrito;
    // Behind a var or const prefix the type is accepted unchecked: "var bool" gives
    // tpPorReferencia, prefix "var " and declared type "bool".
    if (t.startsWith(QLatin1String("var "))) {
        tipo = tpPorReferencia;
        prefixo = QStringLiteral("var ");
        tipoDeclarado = tipoEscrito.mid(4);
        return true;
    }
    if (t.startsWith(QLatin1String("const "))) {
        tipo = tpConstante;
        prefixo = QStringLiteral("const ");
        tipoDeclarado = tipoEscrito.mid(6);
        return true;
    }
    static const QStringList objetos{QStringLiteral("tfield"),   QStringLiteral("tdataset"), QStringLiteral("tform"),
                                     QStringLiteral("tbutton"),  QStringLiteral("tmenuitem"), QStringLiteral("tobject"),
                                     QStringLiteral("tvisualizacao"), QStringLiteral("tgrid"), QStringLiteral("tfont"),
                                     QStringLiteral("tbrush")};
    // Objects carry the by-reference code but no prefix, so porReferencia() is true for a TField
    // although its declaration shows no var.
    if (objetos.contains(t))
        tipo = tpPorReferencia;
    else if (t == QLatin1String("string"))
        tipo = tpTexto;
    else if (t == QLatin1String("bool"))
        tipo = tpBooleano;
    else if (t == QLatin1String("float") || t == QLatin1String("double"))
        tipo = tpReal;
    else if (t == QLatin1String("int") || t == QLatin1String("integer"))
        tipo = tpInteiro;
    else if (t == QLatin1String("datetime"))
        tipo = tpDataHora;
    else
        return false;
    return true;
}

}

QString MontarNomeDoEvento(const QString &nomeBase, QString &legenda, const QObject *controle)
{
    // Without a control the event is named like a window's, and the caption stays untouched.
    if (!controle || ehFormulario(controle))
        return nomeBase;
    const QString nomeDoControle = controle->objectName();
    const QString identificador = CriarIdentificadorValido(nullptr, nomeDoControle);
    if (ehBotao(controle)) {
        legenda += QStringLiteral(" em '") + nomeDoControle + u'\'';
        return nomeBase + QStringLiteral("Em") + identificador;
    }
    legenda += QStringLiteral(" '") + nomeDoControle + u'\'';
    return nomeBase + identificador;
}

TEvento::TEvento(const QString &nomeBase, QObject *controle, const QString &legenda, const QString &assinatura)
    : nomeBase_(nomeBase), legenda_(legenda), assinatura_(assinatura), controle_(controle)
{
    // The member legenda_ is passed, not the constant parameter, since the call appends the
    // control's name to it.
    nome_ = MontarNomeDoEvento(nomeBase, legenda_, controle);
    declaracao_ = QStringLiteral("procedure ") + nome_ + u'(';
    const QStringList itens = LerCommaText(assinatura);
    // A call passes at most this many values; more parameters could never be filled.
    if (itens.size() > MaximoDeParametros)
        LevantarErro(QStringLiteral("O evento '%1' tem %2 parâmetros; o máximo é %3")
                         .arg(nome_)
                         .arg(itens.size())
                         .arg(MaximoDeParametros));
    for (const QString &item : itens) {
        const qsizetype igual = item.indexOf(u'=');
        TParametro p;
        // An entry without "=" becomes a name with an empty type, which TipoDeParametro refuses,
        // so it raises below.
        p.nome = igual < 0 ? item : item.left(igual);
        const QString tipoEscrito = igual < 0 ? QString() : item.mid(igual + 1);
        QString prefixo;
        if (!TipoDeParametro(tipoEscrito, p.tipo, prefixo, p.tipoEscrito))
            LevantarErro(QStringLiteral("Tipo do parâmetro '") + tipoEscrito + QStringLiteral("' do evento '") + nome_ +
                         QStringLiteral("' é inválido"));
        // parametros_ is still empty at the first entry, so the separator appears only between
        // entries; the push_back must stay after this test.
        if (!parametros_.empty())
            declaracao_ += QStringLiteral("; ");
        declaracao_ += prefixo + p.nome + QStringLiteral(": ") + p.tipoEscrito;
        parametros_.push_back(std::move(p));
    }
    // With no parameters the open parenthesis turns into the semicolon, as in "procedure
    // AoAbrir;". The signature "A=int,B=String" ends as "procedure AoAbrir(A: int; B: String);".
    if (declaracao_.endsWith(u'('))
        declaracao_.back() = u';';
    else
        declaracao_ += QStringLiteral(");");
}
