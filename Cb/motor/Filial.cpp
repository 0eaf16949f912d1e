// The lines on a branch's own accounts: taxes, cost of goods, stock, remittances and transfers.
#include "Cb/motor/Motor.h"

#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <memory>

namespace ctb {

namespace {

// Fetches the whole row because the callers pick different columns by name. An unknown branch
// gives an open but empty dataset, not null; DaFilial then reads every column as empty.
std::unique_ptr<db::Dataset> RegistroDaFilial(const QString &filial)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryFilialContabil"));
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&ModuloDados->Empresa);
    d->setSql(QStringLiteral("SELECT * FROM FILIAL WHERE FILIAL=:FILIAL"));
    d->paramByName(QStringLiteral("FILIAL")).setValue(filial);
    d->open();
    return d;
}

// A column of the branch's row; empty without the row.
QString DaFilial(db::Dataset &f, const char *coluna)
{
    const db::Field *c = f.findField(QString::fromLatin1(coluna));
    return c && !f.isEmpty() ? c->asString() : QString();
}

// A line on a branch's account is posted on that branch, whichever branch its entry's header names.
void LinhaDaFilial(db::Dataset &linhas, const QString &filial, const QString &conta, const QString &marcador, bool debito, double valor,
                   const QString &historico, const QString &tipo, const QString &centroDeCusto = {})
{
    if (linhas.isEditing())
        linhas.post();
    linhas.append();
    // A blank account does not drop the line: it is posted on the placeholder, which
    // ValidarLancamento later refuses with a message for the operator.
    linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta.trimmed().isEmpty() ? marcador : conta.trimmed());
    linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(debito ? QStringLiteral("D") : QStringLiteral("C"));
    linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
    linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(historico);
    linhas.fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    if (!centroDeCusto.trimmed().isEmpty())
        linhas.fieldByName(QStringLiteral("CONTACC")).setValue(centroDeCusto.trimmed());
    // The column may be absent and the branch blank. In both cases the line names no branch, and
    // where the column exists the header's branch is filled in as the entry is written.
    if (db::Field *f = linhas.findField(QStringLiteral("Filial")); f && !filial.trimmed().isEmpty())
        f->setValue(filial.trimmed());
    linhas.post();
}

// Posts one side of a stock transfer: credits for the origin, debits for the destination. The
// taxes are taken out of the stock line and posted on their own. Total 130 with ICMS 18 and IPI 12
// gives lines of 100, 18 and 12.
void Transferencia(TCompilador *compilador, db::Dataset &linhas, double icms, double ipi, double total, const QString &filial,
                   const QString &cc, bool origem)
{
    auto f = RegistroDaFilial(filial);
    const QString marcador = TContabilizacao::ContaIndefinida();
    // Cleared before the subtraction below, so the stock line keeps the tax. In the case of 130,
    // 18 and 12 it becomes 118, and the lines still add up to 130.
    if (DaFilial(*f, "ContabilizarICMSEntrada").trimmed().toUpper() == u"N")
        icms = 0;
    const bool debito = !origem;
    LinhaDaFilial(linhas, filial, DaFilial(*f, "CODCTA"), marcador, debito, total - icms - ipi,
                  origem ? QString::fromUtf8("Transferência de estoque - origem") : QString::fromUtf8("Transferência de estoque - destino"),
                  origem ? QString::fromUtf8("Transferência: Origem") : QString::fromUtf8("Transferência: Destino"), cc);
    // A tax of zero gets no line; its branch account may then stay undefined without leaving a
    // placeholder in the entry.
    if (icms > 0)
        LinhaDaFilial(linhas, filial, DaFilial(*f, origem ? "CODCTAdoICMSaRECOLHER" : "CODCTAdoICMSaRECUPERAR"), marcador, debito, icms,
                      TContabilizacao::AvaliarHistorico(compilador, DaFilial(*f, origem ? "HistoricoICMSARecolher" : "HistoricoICMSARecuperar")),
                      origem ? QString::fromUtf8("Transferência: ICMS origem") : QString::fromUtf8("Transferência: ICMS destino"), cc);
    if (ipi > 0)
        LinhaDaFilial(linhas, filial, DaFilial(*f, origem ? "CODCTAdoIPIaRECOLHER" : "CODCTAdoIPIaRECUPERAR"), marcador, debito, ipi,
                      TContabilizacao::AvaliarHistorico(compilador, DaFilial(*f, origem ? "HistoricoIPIARecolher" : "HistoricoIPIARecuperar")),
                      origem ? QString::fromUtf8("Transferência: IPI origem") : QString::fromUtf8("Transferência: IPI destino"), cc);
}

}

// The table kMembrosDaFilial drives this: `membro` selects an entry that names the account column,
// history column, side and type of up to two lines. Each is posted with the same `valor`.
void TContabilizacao::LancarDaFilial(const QString &membro, TCompilador *compilador, db::Dataset &linhas, double valor, const QString &filial,
                                     const std::vector<TObra> *obras)
{
    const TMembroDaFilial *m = nullptr;
    for (const TMembroDaFilial &c : kMembrosDaFilial)
        if (membro == QLatin1String(c.nome))
            m = &c;
    // An unknown name throws before anything is posted, so a misspelt member cannot pass as an
    // entry without lines.
    if (!m)
        throw EErro(QStringLiteral("Lançamento da filial desconhecido: ") + membro);
    const QString marcador = ContaIndefinida();
    auto f = RegistroDaFilial(filial);
    for (const TLinhaDaFilial *l : {&m->primeira, &m->segunda}) {
        // A null account column marks a slot the member does not use.
        if (!l->conta)
            continue;
        LinhaDaFilial(linhas, filial, DaFilial(*f, l->conta), marcador, l->debito, valor, AvaliarHistorico(compilador, DaFilial(*f, l->historico)),
                      QString::fromUtf8(l->tipo));
        // Has to follow each line at once, because DistribuirPorObra splits only the line the
        // cursor is on. After the loop only the last line would be split.
        if (m->porObra && obras)
            DistribuirPorObra(*obras, linhas);
    }
}

// Posts a pair on opposite sides with one amount, so it balances by itself. `passivoDebito` true
// debits the liability account and credits the asset account; false turns both round.
void TContabilizacao::LancarSimplesRemessa(TCompilador *compilador, db::Dataset &linhas, double valor, const QString &filial, bool passivoDebito)
{
    auto f = RegistroDaFilial(filial);
    const QString passivo = DaFilial(*f, "CODCTASimplesRemessaPassivo").trimmed(), ativo = DaFilial(*f, "CODCTASimplesRemessaAtivo").trimmed();
    // A branch with neither account posts no remittance. With only one of them set both lines are
    // posted, the other on the placeholder, so that validation reports the gap.
    if (passivo.isEmpty() && ativo.isEmpty())
        return;
    const QString marcador = ContaIndefinida();
    LinhaDaFilial(linhas, filial, passivo, marcador, passivoDebito, valor, AvaliarHistorico(compilador, DaFilial(*f, "HistoricoSimplesRemessaPassivo")),
                  QStringLiteral("Simples Remessa Passivo"));
    LinhaDaFilial(linhas, filial, ativo, marcador, !passivoDebito, valor, AvaliarHistorico(compilador, DaFilial(*f, "HistoricoSimplesRemessaAtivo")),
                  QStringLiteral("Simples Remessa Ativo"));
}

// The credit side of a transfer. Called with the same amounts as LancarTransferenciaDestino, and
// with taxes not negative, both sides add up to `total` even when only one branch posts ICMS
// separately.
void TContabilizacao::LancarTransferenciaOrigem(TCompilador *compilador, db::Dataset &linhas, double icms, double ipi, double total,
                                                const QString &filial, const QString &cc)
{
    Transferencia(compilador, linhas, icms, ipi, total, filial, cc, true);
}

// The debit side, which uses the receiving branch's recoverable tax accounts where the origin uses
// the payable ones.
void TContabilizacao::LancarTransferenciaDestino(TCompilador *compilador, db::Dataset &linhas, double icms, double ipi, double total,
                                                 const QString &filial, const QString &cc)
{
    Transferencia(compilador, linhas, icms, ipi, total, filial, cc, false);
}

}
