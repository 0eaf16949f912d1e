/*
 * Loads a delimited text file into one of two reference chart tables, in place of the rows there.
 * ImportarPlanoDeContasReferencial reads and decodes the file, checks the positions, and then
 * deletes and inserts inside one transaction, one row per line. Errors in reading or in the
 * positions are raised before the transaction begins; from the delete on, an exception undoes the
 * work and goes on to the caller.
 */
#include "fiscal/ecd/ImportacaoPlanoReferencial.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace fiscal::ecd {

namespace {

// DDMMYYYY, without separators.
QDate Data(const QString &campo)
{
    // "31122024" is read as 31/12/2024. An empty or short field makes no valid date and raises;
    // characters after the eighth are not looked at.
    const QDate d = QDate::fromString(campo.mid(0, 2) + u'/' + campo.mid(2, 2) + u'/' + campo.mid(4, 4), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EErro(QString::fromUtf8("'%1' não é uma data válida").arg(campo));
    return d;
}

}

// The mark itself is dropped, or it would become part of the first line's first field. UTF-8 text
// without a mark is read as ANSI.
QString TextoDoArquivoReferencial(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    return AnsiParaTexto(bytes);
}

int ImportarPlanoDeContasReferencial(db::Connection &conexao, const TOpcoesPlanoReferencial &o)
{
    QFile f(o.Arquivo.trimmed());
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QString::fromUtf8("Não foi possível ler o arquivo '%1': %2").arg(o.Arquivo.trimmed(), f.errorString()));
    QString texto = TextoDoArquivoReferencial(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A final line end leaves one empty piece, removed below. Any other blank line stays, has no
    // start date and so fails the import. An empty file leaves no lines: the table is emptied and
    // 0 returned.
    QStringList linhas = texto.split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // Only the first character counts, which the step of one past each separator relies on.
    const QString separador = o.Separador.isEmpty() ? QStringLiteral("|") : o.Separador.left(1);
    // The positions count from 0 and index campos directly further down, so they have to be
    // checked first.
    for (const int p : {o.Conta, o.Descricao, o.IniValidade, o.FimValidade, o.Tipo})
        if (p < 0 || p > 5)
            throw EErro(QString::fromUtf8("A posição %1 não é a de um dos seis campos da linha").arg(p));
    const QString tabela = o.Plano == TPlanoReferencial::FCONT ? QStringLiteral("PlanoContasReferencialFCONT") : QStringLiteral("PlanoContasReferencial");
    int importadas = 0;
    conexao.beginTransaction();
    try {
        conexao.execute(QStringLiteral("delete from ") + tabela);
        for (const QString &linha : linhas) {
            // a field counts only when a separator follows it
            QStringList campos;
            qsizetype inicio = 0;
            for (int i = 0; i < 6; ++i) {
                // In "1.01|Caixa|01012024||x|A" the last field has no separator after it and is
                // stored as empty; "A|" would keep it.
                const qsizetype fim = linha.indexOf(separador, inicio);
                if (fim < 0) {
                    while (campos.size() < 6)
                        campos << QString();
                    break;
                }
                campos << linha.mid(inicio, fim - inicio);
                inicio = fim + 1;
            }
            db::Params p;
            p.add(db::Param(QStringLiteral("Conta"))).setValue(campos[o.Conta]);
            p.add(db::Param(QStringLiteral("Descricao"))).setValue(campos[o.Descricao]);
            p.add(db::Param(QStringLiteral("Inicio"))).setValue(QDateTime(Data(campos[o.IniValidade]), QTime(0, 0)));
            const QString fim = campos[o.FimValidade].trimmed();
            // A blank end date is stored as null, while the start date is required.
            p.add(db::Param(QStringLiteral("Fim"))).setValue(fim.isEmpty() ? QVariant() : QVariant(QDateTime(Data(fim), QTime(0, 0))));
            p.add(db::Param(QStringLiteral("Tipo"))).setValue(campos[o.Tipo]);
            conexao.execute(QString::fromUtf8("insert into %1 (COD_CTA_REF, [Descrição], [InícioValidade], FimValidade, Tipo) "
                                              "values (:Conta, :Descricao, :Inicio, :Fim, :Tipo)")
                                .arg(tabela),
                            p);
            ++importadas;
        }
        conexao.commit();
    } catch (...) {
        // nothing of a failed import stays
        conexao.rollback();
        // Rethrows the same exception, so the caller sees the original reason.
        throw;
    }
    return importadas;
}

}
