/*
 * Turns exceptions into text for the operator and into detail lines for diagnosis.
 * MensagemDaExcecao picks the wording by the exception's dynamic type and hands database errors to
 * MensagemDoBanco, which chooses a sentence by error category and names columns by their
 * dictionary titles. DescreverErroDoBanco works apart from that path and keeps the technical data
 * the friendly sentence leaves out.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Dicionario.h"
#include "platform/db/Error.h"

namespace {

// The caption the dictionary gives a column; the column's own name when it has none.
QString TituloDoCampo(const QString &tabela, const QString &coluna)
{
    // Falls back to the column name both when the dictionary has no entry for the column and when
    // its title is blank, so the result is usable in a sentence either way.
    if (const TInfoCampoDicionario *info = ObterInfoCampoDaTabela(coluna, ObterInfoTabela(tabela)))
        if (!info->Titulo.trimmed().isEmpty())
            return info->Titulo.trimmed();
    return coluna;
}

// "Nome" / "Empresa" e "Código" / "A", "B" e "C"
QString ListaDeTitulos(const QString &tabela, const QStringList &colunas)
{
    QStringList titulos;
    for (const QString &c : colunas)
        titulos << u'"' + TituloDoCampo(tabela, c) + u'"';
    // One title is returned without a conjunction; value(0) also makes an empty list give an empty
    // string instead of an out-of-range access.
    if (titulos.size() < 2)
        return titulos.value(0);
    // The last title must leave the list before the join, or it would appear twice.
    const QString ultimo = titulos.takeLast();
    return titulos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

bool EhExclusao(const QString &comando)
{
    // Leading blanks and letter case are ignored, so "  DELETE from X" counts as a deletion.
    return comando.trimmed().startsWith(QLatin1String("delete"), Qt::CaseInsensitive);
}

}

QString MensagemDoBanco(const db::Error &erro)
{
    // A case that breaks instead of returning ends in the error's own message, as does every
    // category not listed here.
    switch (erro.category()) {
    case db::ErrorCategory::NotNull:
        if (erro.columns().isEmpty())
            break;
        // the layer's own check already names the field by the window's caption
        if (erro.nativeCode() == 0 && TituloDoCampo(erro.table(), erro.columns().first()) == erro.columns().first())
            break;
        // mid(0, 1) names just the first column even when the error carries several, which keeps
        // the singular "O campo" correct.
        return QStringLiteral("O campo %1 deve ser preenchido.").arg(ListaDeTitulos(erro.table(), erro.columns().mid(0, 1)));
    case db::ErrorCategory::UniqueKey:
        if (erro.columns().isEmpty())
            return QStringLiteral("Já existe um registro com os mesmos valores; o registro não foi gravado.");
        if (erro.columns().size() == 1)
            return QStringLiteral("Já existe um registro com o mesmo valor em %1.").arg(ListaDeTitulos(erro.table(), erro.columns()));
        return QStringLiteral("Já existe um registro com os mesmos valores em %1.").arg(ListaDeTitulos(erro.table(), erro.columns()));
    case db::ErrorCategory::ForeignKey:
        // The same category covers removing a referenced row and writing a reference to a missing
        // one; the statement tells them apart. An update can fail either way, hence the two causes
        // in the second sentence.
        if (EhExclusao(erro.statement()))
            return QStringLiteral("O registro não pode ser excluído: há outros registros que se referem a ele.");
        return QStringLiteral("O registro não pode ser gravado: ele se refere a um registro que não existe, "
                              "ou outros registros se referem a ele.");
    case db::ErrorCategory::Check:
        if (erro.constraintName().isEmpty())
            return QStringLiteral("Um valor informado não é permitido pelas regras da tabela.");
        return QStringLiteral("Um valor informado não é permitido pela regra \"%1\" da tabela.").arg(erro.constraintName());
    default:
        break;
    }
    return erro.message();
}

QString MensagemDaExcecao(const std::exception &e)
{
    // The pointer form of dynamic_cast gives null on a mismatch, so each type is tried in turn and
    // what() serves whatever remains, read as UTF-8.
    if (auto *erro = dynamic_cast<const EErro *>(&e))
        return erro->Mensagem();
    if (auto *erro = dynamic_cast<const db::Error *>(&e))
        return MensagemDoBanco(*erro);
    return QString::fromUtf8(e.what());
}

QStringList DescreverErroDoBanco(const std::exception &e)
{
    auto *erro = dynamic_cast<const db::Error *>(&e);
    // Any other exception yields an empty list, not an error.
    if (!erro)
        return {};
    QString nativo = QString::number(erro->nativeCode());
    // The engine's text is added only when it differs from the message, which the Description line
    // already shows: code 19 gives "19" or "19 (text)".
    if (!erro->engineMessage().isEmpty() && erro->engineMessage() != erro->message())
        nativo += QStringLiteral(" (") + erro->engineMessage() + u')';
    QStringList linhas{
        QStringLiteral(" Description: ") + erro->message(),
        QStringLiteral(" Number: ") + QString::number(erro->number()),
        QStringLiteral(" Native: ") + nativo,
        QStringLiteral(" Source: ") + (erro->source().isEmpty() ? QStringLiteral("Tessela") : erro->source()),
        QStringLiteral(" State: ") + db::Error::sqlState(erro->category()) + QStringLiteral(" (") +
            db::Error::categoryName(erro->category()) + u')',
    };
    // simplified() folds line breaks and runs of blanks into single spaces, so a multi-line SQL
    // command still takes one entry of the list.
    if (!erro->statement().isEmpty())
        linhas << QStringLiteral(" Statement: ") + erro->statement().simplified();
    return linhas;
}
