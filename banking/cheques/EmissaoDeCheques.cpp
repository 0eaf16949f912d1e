/*
 * Takes cheques from unnumbered entries to issued ones in three steps meant to be called in this
 * order: read, number, write. One vector goes through all three, and its order decides which
 * cheque gets which number. The first two steps only read the database, so a plan can be dropped
 * freely. The last one writes everything in a single transaction and tests again that the entries
 * are still unnumbered.
 */
#include "banking/cheques/EmissaoDeCheques.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <map>
#include <set>

namespace banking {

namespace {

// Null, seven blanks and empty text all count as no number. The reading and the writing share this
// condition, so both mean the same by an entry still to be issued.
const char *const kSemNumero = "(NUMDOC is null or NUMDOC = '       ' or NUMDOC = '')";

db::Connection &ConexaoDaEmpresa() { return ModuloDados->Empresa; }

} // namespace

// Gives one cheque per ungrouped entry and one per grouping. Those with a null grouping come
// first, then those with grouping 0, both by NUMLAN, and last the groupings in ascending number.
std::vector<TChequeAEmitir> ChequesAEmitir(int conta, const QString &documento)
{
    db::Dataset q(QStringLiteral("Cheques"));
    q.setConnection(&ConexaoDaEmpresa());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select NUMLAN, DATALAN, FAVORECIDO, VALOR, NUMCHQ from DIARIO\n"
                            "where %1 and coalesce(D_C, '') in ('', 'D', 'S') and CODCONTA = :CODCONTA and CODDOC = :CODDOC\n"
                            "order by NUMLAN")
                 .arg(QLatin1String(kSemNumero)));
    q.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
    q.paramByName(QStringLiteral("CODDOC")).setValue(documento);
    q.open();
    std::vector<TChequeAEmitir> nulos, zeros;
    std::map<int, TChequeAEmitir> grupos;
    for (; !q.eof(); q.next()) {
        const int numlan = q.field(0).asInteger();
        const QDate data = q.field(1).asDateTime().date();
        const QString favorecido = q.field(2).asString().left(45);
        const double valor = q.field(3).asFloat();
        const int grupo = q.field(4).asInteger();
        // Null and 0 both mean no grouping: the entry becomes a cheque by itself, with itself as
        // the only member.
        if (grupo == 0) {
            (q.field(4).isNull() ? nulos : zeros).push_back({data, numlan, favorecido, valor, 0, {numlan}, {}});
            continue;
        }
        // A grouping starts with value 0 and no members because its first entry is added below
        // like the others. Entries 12 (100.00, 5 March, Casa) and 15 (50.00, 2 March, Alfa) become
        // one cheque of 150.00, dated 2 March, to Alfa, with members 12 and 15. Its own Lcto stays
        // 0.
        auto [it, novo] = grupos.try_emplace(grupo, TChequeAEmitir{data, 0, favorecido, 0, grupo, {}, {}});
        TChequeAEmitir &c = it->second;
        if (!novo) {
            if (data < c.Data)
                c.Data = data;
            if (favorecido < c.Favorecido)
                c.Favorecido = favorecido;
        }
        c.Valor += valor;
        c.Membros.push_back(numlan);
    }
    std::vector<TChequeAEmitir> r = std::move(nulos);
    r.insert(r.end(), zeros.begin(), zeros.end());
    for (auto &[numero, c] : grupos)
        r.push_back(std::move(c));
    return r;
}

// Gives consecutive numbers in the vector's order, in memory only. An exception leaves the cheques
// before the failing one numbered and the rest without a number, so the plan must not be used
// after it.
void NumerarCheques(std::vector<TChequeAEmitir> &cheques, qint64 primeiro, int conta, const QString &documento)
{
    db::Dataset q(QStringLiteral("qryCancelado"));
    q.setConnection(&ConexaoDaEmpresa());
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select NUMDOC from DIACAN where CODCONTA = :Codconta and CODDOC = :Coddoc"));
    q.paramByName(QStringLiteral("Codconta")).setValue(conta);
    q.paramByName(QStringLiteral("Coddoc")).setValue(documento);
    q.open();
    std::set<qint64> cancelados;
    for (; !q.eof(); q.next()) {
        bool ok = false;
        // Comparing as numbers makes 0000123 and 123 the same cancelled cheque. Text that is not a
        // number is ignored, since no planned number could equal it.
        const qint64 n = q.field(0).asString().trimmed().toLongLong(&ok);
        if (ok)
            cancelados.insert(n);
    }
    qint64 proximo = primeiro;
    for (TChequeAEmitir &c : cheques) {
        const QString n = QString::number(proximo);
        if (proximo < 1 || n.size() > DigitosDoCheque)
            throw EErro(QStringLiteral("O número do cheque %1 não cabe nos %2 dígitos do número do cheque").arg(n).arg(DigitosDoCheque));
        // A cancelled number stops the run instead of being skipped. Starting at 100 with three
        // cheques and 101 cancelled, the second cheque raises the error.
        if (cancelados.count(proximo))
            throw EErro(QStringLiteral("O cheque número %1 não pode ser emitido porque está cancelado. Para excluir um cancelamento de cheques "
                                       "use a rotina Movimento/Bancário/Cheques/Cancelamento.\r\nA impressão será interrompida")
                            .arg(n));
        c.Numero = n;
        ++proximo;
    }
}

// Writes the number and issue date on each entry and fills the macros in the related journal
// lines. An exception at any entry leaves before the commit at the end, so the run is recorded
// whole or not at all.
void GravarEmissaoDeCheques(const std::vector<TChequeAEmitir> &cheques)
{
    db::TransactionGuard transacao(ConexaoDaEmpresa());
    db::Dataset upd(QStringLiteral("updDiario"));
    upd.setConnection(&ConexaoDaEmpresa());
    // The condition on NUMDOC is repeated here because time passes between planning and writing.
    // An entry numbered meanwhile no longer matches and the update changes no row.
    upd.setSql(QStringLiteral("update DIARIO set DATAEMI = GetDate(), NUMDOC = :Numdoc where NUMLAN = :Numlan and %1").arg(QLatin1String(kSemNumero)));
    db::Dataset linhas(QStringLiteral("qryLcba2"));
    linhas.setConnection(&ConexaoDaEmpresa());
    // The payables' settlements and the bank movement's own entry; a line holding either macro.
    linhas.setSql(QStringLiteral(
        "select l.ID, l.A02_HISTOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT inner join DOCPAG d on d.NUMINT = h.ChaveDocpag\n"
        "where h.Tipo = 'Quitação' and d.NUMLANBCO = :NUMLAN1 and (l.A02_HISTOR like '%$Cheque%' or l.A02_HISTOR like '%$Favorecido%')\n"
        "union all\n"
        "select l.ID, l.A02_HISTOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT inner join DOCPAGVC v on v.Id = h.ChaveDocpagvc\n"
        "where h.Tipo = 'Quitação' and v.NUMLANBCO = :NUMLAN2 and (l.A02_HISTOR like '%$Cheque%' or l.A02_HISTOR like '%$Favorecido%')\n"
        "union all\n"
        "select l.ID, l.A02_HISTOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
        "where h.ChaveDiario = :NUMLAN3 and (l.A02_HISTOR like '%$Cheque%' or l.A02_HISTOR like '%$Favorecido%')"));
    db::Dataset historico(QStringLiteral("updLcba2"));
    historico.setConnection(&ConexaoDaEmpresa());
    historico.setSql(QStringLiteral("update LCBA2 set A02_HISTOR = :HISTOR where ID = :ID"));
    for (const TChequeAEmitir &c : cheques) {
        // the journal of a grouping is rewritten through each of its entries
        for (int membro : c.Membros) {
            upd.paramByName(QStringLiteral("Numdoc")).setValue(c.Numero);
            upd.paramByName(QStringLiteral("Numlan")).setValue(membro);
            upd.execSQL();
            // Zero rows means the entry already has a number or is gone, and the whole run is
            // given up.
            if (upd.rowsAffected() != 1)
                throw EErro(QStringLiteral("Cheque %1 já foi emitido por outro usuário").arg(c.Numero));
            linhas.close();
            linhas.paramByName(QStringLiteral("NUMLAN1")).setValue(membro);
            linhas.paramByName(QStringLiteral("NUMLAN2")).setValue(membro);
            linhas.paramByName(QStringLiteral("NUMLAN3")).setValue(membro);
            linhas.open();
            // The new texts are gathered first and the query closed before the updates, so no line
            // is changed while it is still being read. A line returned by two parts of the union
            // is just written twice with the same text.
            std::vector<std::pair<QVariant, QString>> novas;
            for (; !linhas.eof(); linhas.next())
                novas.emplace_back(linhas.field(0).value(), linhas.field(1).asString()
                                                                .replace(QStringLiteral("$Cheque"), c.Numero)
                                                                .replace(QStringLiteral("$Favorecido"), c.Favorecido.trimmed()));
            linhas.close();
            for (const auto &[id, texto] : novas) {
                // With cheque 101 to Alfa, "Pago $Cheque a $Favorecido" is stored as "Pago 101 a
                // Alfa". The macros are then gone, so the line is not found again through another
                // entry of the same grouping.
                historico.paramByName(QStringLiteral("HISTOR")).setValue(texto);
                historico.paramByName(QStringLiteral("ID")).setValue(id);
                historico.execSQL();
            }
        }
    }
    // Reached only when every entry of every cheque was updated.
    transacao.commit();
}

} // namespace banking
