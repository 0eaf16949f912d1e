/*
 * Numbering happens in two steps: NumerarDocumento fills the current row in memory from the shared
 * counters, and RegistrarNumeracao later writes the rows in one transaction.
 * TContadoresDeNumeracao ties them together, because its map keeps the number each row had before,
 * and every row UPDATE demands that the row still has it. The company counter works the same way:
 * the raw value given by ProximoNumeroDaEmpresa is compared again when the new one is stored. A
 * mismatch raises ENumeracaoTomada and the transaction is rolled back. A constant table tells
 * which side and which extra columns each mode involves.
 */
#include "Sf/impressao/NumeracaoDeNotas.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <algorithm>

namespace sf {

// Shared by the three checks in RegistrarNumeracao: the company counter, the row and the repeated
// number. It can say that nothing was registered because each of those throws ends in the
// rollback.
const char *const kNumeracaoTomada =
    "Outra estação numerou estes documentos ou usou estes números enquanto eram impressos. Nenhuma numeração foi "
    "registrada; imprima os documentos novamente.";

namespace {

// The modes of the issuing window; those without numbering keep only their side.
const ModoDeNumeracao kModos[] = {
    //  modo numera receber entrada rotina retenções emissão sequência linha
    {0, true, true, 'S', 'S', true, false, 'P', -1},
    {1, true, false, 'N', 'N', false, false, 'N', 14},
    {2, false, true, 'N', 'N', false, false, 'N', -1},
    {3, false, true, 'N', 'N', false, false, 'N', -1},
    {4, false, true, 'N', 'N', false, false, 'N', -1},
    {5, true, true, 'O', 'O', false, false, 'S', 43},
    {6, true, false, 'O', 'O', false, true, 'S', 43},
    {7, false, true, 'N', 'N', false, false, 'N', 43},
    {8, false, false, 'N', 'N', false, false, 'N', 43},
    {9, true, true, 'N', 'N', false, false, 'N', 114},
    {10, false, true, 'N', 'N', false, false, 'N', -1},
    {11, true, true, 'O', 'O', false, false, 'S', 43},
    {12, false, true, 'N', 'N', false, false, 'N', 43},
    {13, true, true, 'N', 'S', false, false, 'N', -1},
    {14, true, true, 'O', 'O', false, false, 'S', 43},
    {15, true, false, 'N', 'N', false, false, 'N', -1},
    {16, true, true, 'N', 'S', true, false, 'S', 49},
};

// Null reads as 0, in step with the coalesce(..., 0) of the SQL below, so memory and database
// agree on what counts as unnumbered.
int Inteiro(const db::Field &f) { return f.isNull() ? 0 : f.asInteger(); }

}

// The search goes by the Modo column, not by position, so the order of the rows does not matter.
// The reference points into the constant table and stays valid after the call; an unknown mode
// raises instead of falling back to a default.
const ModoDeNumeracao &ModoDeNumeracaoDe(int modo)
{
    for (const ModoDeNumeracao &m : kModos)
        if (m.Modo == modo)
            return m;
    throw EErro(QStringLiteral("Modo de emissão desconhecido: %1").arg(modo));
}

// The text begins with AND, so it fits only after an existing condition. Null and 0 are both
// tested because NumerarDocumento treats either as a missing number.
QString CondicaoDeNaoNumerados(const ModoDeNumeracao &m)
{
    const QString t = m.Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    return QStringLiteral("AND ( %1.NUMDOC IS NULL OR %1.NUMDOC = 0 )").arg(t);
}

int ProximoNumeroDaEmpresa(db::Connection &empresa, int *lido)
{
    db::Dataset parfn(QStringLiteral("qryNumeroNotaFiscal"));
    parfn.setConnection(&empresa);
    parfn.setLockType(db::LockType::ReadOnly);
    parfn.setSql(QStringLiteral("select NumeroNotaFiscal from PARFN"));
    parfn.open();
    const int valor = parfn.eof() ? 0 : Inteiro(parfn.fieldByName(QStringLiteral("NumeroNotaFiscal")));
    // The caller gets the value before it is raised to 0: a stored -3 returns 0 but leaves -3
    // here, since the UPDATE in RegistrarNumeracao must match what the table really holds.
    if (lido)
        *lido = valor;
    return valor < 1 ? 0 : valor;
}

void NumerarDocumento(db::Dataset &documentos, bool registroDeEntrada, TContadoresDeNumeracao &contadores)
{
    db::Field &numdoc = documentos.fieldByName(QStringLiteral("NUMDOC"));
    const int numint = documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
    // Only the first value seen for a NUMINT is kept. On a second pass the row already holds the
    // number given in memory, and storing that one would make the later UPDATE look for a number
    // the database never had.
    if (!contadores.NumerosAnteriores.contains(numint))
        contadores.NumerosAnteriores.insert(numint, Inteiro(numdoc));
    // A row that already has a number keeps it and uses up none. With the counter at 120, rows
    // holding 0, 77 and 0 end as 120, 77 and 121, and the counter stops at 122.
    if (Inteiro(numdoc) == 0) {
        documentos.edit();
        numdoc.setValue(contadores.ProximoNumeroNota++);
    }
    if (registroDeEntrada) {
        db::Field &registro = documentos.fieldByName(QStringLiteral("RegistroDeEntrada"));
        // The register is text: an empty, blank or non-numeric value converts to 0 and therefore
        // takes the next number.
        if (registro.asString().trimmed().toInt() == 0) {
            documentos.edit();
            registro.setValue(QString::number(contadores.ProximoRegistroEntrada++));
        }
    }
    // One post covers both changes; a row that was in Browse and lacked nothing is not touched.
    if (documentos.state() != db::DatasetState::Browse)
        documentos.post();
}

int RegistrarNumeracao(db::Connection &conexao, db::Dataset &documentos, const TRegistroDaNumeracao &r,
                       const TContadoresDeNumeracao &contadores)
{
    const QString tabela = r.Receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    QString sets = QStringLiteral("NUMDOC = :NUMDOC");
    if (r.RegistroDeEntrada)
        sets += QStringLiteral(", RegistroDeEntrada = :REGISTRO");
    // A row is written only while it still has the number it had when the print read it.
    const QString atualizar = QStringLiteral("UPDATE %1 SET %2%3 WHERE NUMINT = :NUMINT AND coalesce(NUMDOC, 0) = :ANTERIOR");
    // Two documents of the same code and series holding one of the numbers handed out here.
    const QString repetido = QStringLiteral("select count(*) as Quantos from (select NUMDOC from %1 where NUMDOC between :DE and :ATE "
                                            "group by NUMDOC, coalesce(CODDOC, ''), coalesce(SERDOC, '') having count(*) > 1) t")
                                 .arg(tabela);
    // A column that the dataset does not have counts as no retention, so documents read without
    // these columns are accepted too.
    const auto retencao = [](const db::Dataset &d, const char *coluna) {
        const db::Field *f = d.findField(QString::fromLatin1(coluna));
        return f && !f->isNull() && f->asFloat() > 0.0000004;
    };

    conexao.beginTransaction();
    int escritos = 0;
    int menor = 0, maior = 0;
    try {
        // The counter is stored only if it still has the value read at the start. If 500 was read
        // and three numbers went out, 503 is written where 500 still stands; if another station
        // has moved it to 501, no row matches and the whole registration is abandoned.
        if (r.SequenciaDaEmpresa) {
            db::Params p;
            p.add(db::Param(QStringLiteral("PROXIMO"))).setValue(r.ProximoNumero);
            p.add(db::Param(QStringLiteral("LIDO"))).setValue(r.NumeroLidoDaEmpresa);
            if (conexao.execute(QStringLiteral("UPDATE PARFN SET NumeroNotaFiscal = :PROXIMO WHERE coalesce(NumeroNotaFiscal, 0) = :LIDO"), p) != 1)
                throw ENumeracaoTomada(QString::fromUtf8(kNumeracaoTomada));
        }
        for (documentos.first(); !documentos.eof(); documentos.next()) {
            const int numint = documentos.fieldByName(QStringLiteral("NUMINT")).asInteger();
            const int numero = Inteiro(documentos.fieldByName(QStringLiteral("NUMDOC")));
            // A row that is not in the map is expected to hold in the database the same number it
            // has in memory.
            const int anterior = contadores.NumerosAnteriores.value(numint, numero);
            QString extra;
            if (r.Retencoes) {
                if (retencao(documentos, "IRRF"))
                    extra += QStringLiteral(", IRRFRecolhido = 'S'");
                if (retencao(documentos, "CSLLRetida") || retencao(documentos, "COFINSRetida") || retencao(documentos, "PISRetido"))
                    extra += QStringLiteral(", TFRecolhido = 'S'");
            }
            if (r.EmissaoNotaFiscal)
                extra += QString::fromUtf8(", \"EmissãoNotaFiscal\" = 'P'");
            db::Params p;
            p.add(db::Param(QStringLiteral("NUMDOC"))).setValue(numero);
            if (r.RegistroDeEntrada)
                p.add(db::Param(QStringLiteral("REGISTRO"))).setValue(documentos.fieldByName(QStringLiteral("RegistroDeEntrada")).value());
            p.add(db::Param(QStringLiteral("NUMINT"))).setValue(numint);
            p.add(db::Param(QStringLiteral("ANTERIOR"))).setValue(anterior);
            // Exactly one row must change; zero means that the document is gone or its number is
            // no longer the one read.
            if (conexao.execute(atualizar.arg(tabela, sets, extra), p) != 1)
                throw ENumeracaoTomada(QString::fromUtf8(kNumeracaoTomada));
            // Only rows that went from no number to a number widen the range. New numbers 120 and
            // 122 give 120 to 122, while a reprinted 77 stays out of it.
            if (anterior == 0 && numero != 0) {
                menor = menor == 0 ? numero : std::min(menor, numero);
                maior = std::max(maior, numero);
            }
            ++escritos;
        }
        // This runs after the updates and inside the same transaction, so the query sees the
        // numbers just written. If 121 now stands on two documents with equal CODDOC and SERDOC,
        // one group is counted and everything is undone. Without new numbers there is no range to
        // check.
        if (maior > 0) {
            db::Dataset outro(QStringLiteral("qryNumeroRepetido"));
            outro.setConnection(&conexao);
            outro.setLockType(db::LockType::ReadOnly);
            outro.setSql(repetido);
            outro.paramByName(QStringLiteral("DE")).setValue(menor);
            outro.paramByName(QStringLiteral("ATE")).setValue(maior);
            outro.open();
            if (outro.fieldByName(QStringLiteral("Quantos")).asInteger() > 0)
                throw ENumeracaoTomada(QString::fromUtf8(kNumeracaoTomada));
        }
        conexao.commit();
    } catch (...) {
        // The transaction may already have ended when the failure arrives, hence the test; the
        // exception then goes on to the caller.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    return escritos;
}

}
