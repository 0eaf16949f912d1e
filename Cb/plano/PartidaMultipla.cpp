/*
 * Holds the rules behind editing and deleting a whole entry. TTotaisDaPartida keeps running debit
 * and credit sums that the editor adjusts as lines change, and takes its footer and save test from
 * the double-entry code. For a deletion, ExcluirLancamento reads the entry's date and runs the
 * closed-period guard, then passes the authoriser to ExcluirLancamentoPorInstrucao, which deletes
 * and logs in one transaction.
 */
#include "Cb/plano/PartidaMultipla.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/motor/Fechamento.h"
#include "Cb/plano/PartidaDobrada.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace ctb {

namespace {

bool EhCredito(const QString &lado)
{
    // Spaces and case are ignored, so "c " is a credit, while an empty side falls to the debits.
    return lado.trimmed().compare(u"C", Qt::CaseInsensitive) == 0;
}

db::Params Numero(int numlct)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("NUMLCT"))).setValue(numlct);
    return p;
}

}

void TTotaisDaPartida::Adicionar(const QString &lado, double valor)
{
    (EhCredito(lado) ? credito_ : debito_) += valor;
}

// Only sums are kept, not lines, so the side and value must be those the line was last counted
// with, or the totals drift.
void TTotaisDaPartida::Remover(const QString &lado, double valor)
{
    (EhCredito(lado) ? credito_ : debito_) -= valor;
}

void TTotaisDaPartida::MudarLado(const QString &antes, const QString &depois, double valor)
{
    // Sides are compared by the total they feed: going from an empty side to "D" changes nothing,
    // as both are debits.
    if (EhCredito(antes) == EhCredito(depois))
        return;
    Remover(antes, valor);
    Adicionar(depois, valor);
}

void TTotaisDaPartida::MudarValor(const QString &lado, double antes, double depois)
{
    // Only the difference is added: a change from 80 to 50 adds -30 to that side.
    Adicionar(lado, depois - antes);
}

QString TTotaisDaPartida::Rodape() const
{
    return RodapeDosTotais(debito_, credito_);
}

bool TTotaisDaPartida::PodeGravar() const
{
    return PodeGravarTotais(debito_, credito_);
}

void VerificarQuantidadeDeLinhas(int linhas, bool inserindo)
{
    // Exactly 1,000 lines pass; 1,001 are refused with a request to delete 1.
    if (inserindo && linhas > 1000)
        throw EErro(QStringLiteral("Não é permitido incluir lançamentos com mais de 1.000 linhas, exclua %1 e abra outro "
                                   "lançamento complementar para inseri-las")
                        .arg(linhas - 1000));
}

QDate DataDoGuardaDoLancamento(const QDate &lida, const QDate &nova)
{
    // With both dates valid the earlier wins; with only one valid, that one is used. If neither is
    // valid the result is invalid too.
    return lida.isValid() && (!nova.isValid() || lida <= nova) ? lida : nova;
}

// Opens no transaction of its own, so the caller must already be in one for the row to be undone
// with the deletion.
void RegistrarExclusaoDoLancamento(int numlct, const QDate &data, int linhas)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("Operador"))).setValue(ModuloDados->ObterNomeOperador());
    p.add(db::Param(QStringLiteral("Tipo"))).setValue(TipoDaExclusao);
    p.add(db::Param(QStringLiteral("Tabela"))).setValue(QStringLiteral("LCBA2HDR"));
    p.add(db::Param(QStringLiteral("Complemento")))
        .setValue(QStringLiteral("NUMLCT=%1;Data=%2;Linhas=%3").arg(numlct).arg(data.toString(QStringLiteral("dd/MM/yyyy"))).arg(linhas));
    ModuloDados->Empresa.execute(
        QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"), p);
}

int ExcluirLancamentoPorInstrucao(int numlct, const QDate &data, const QString &autorizador)
{
    db::Connection &empresa = ModuloDados->Empresa;
    empresa.beginTransaction();
    try {
        // The count of deleted lines is kept for the log and the return value. It may be zero; the
        // header's count below decides whether the entry existed.
        const int linhas = empresa.execute(QStringLiteral("delete LCBA2 where A02_NUMLCT=:NUMLCT"), Numero(numlct));
        // gone on another workstation meanwhile: nothing of it is ours to log
        if (empresa.execute(QStringLiteral("delete LCBA2Hdr where NUMLCT=:NUMLCT"), Numero(numlct)) != 1)
            throw EErro(QStringLiteral("Lançamento %1 não existe").arg(numlct));
        RegistrarExclusaoDoLancamento(numlct, data, linhas);
        RegistrarLancamentoEmPeriodoFechado(data.startOfDay(), autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), numlct);
        empresa.commit();
        return linhas;
    } catch (...) {
        empresa.rollback();
        throw;
    }
}

void ExcluirLancamento(int numlct)
{
    db::Dataset cabecalho;
    cabecalho.setConnection(&ModuloDados->Empresa);
    cabecalho.setSql(QStringLiteral("select Data from LCBA2Hdr where NUMLCT=:NUMLCT"));
    cabecalho.paramByName(QStringLiteral("NUMLCT")).setValue(numlct);
    cabecalho.open();
    if (cabecalho.eof())
        throw EErro(QStringLiteral("Lançamento %1 não existe").arg(numlct));
    // Read before the query closes, since both the guard and the log need it.
    const QDateTime data = cabecalho.field(0).asDateTime();
    cabecalho.close();
    QString autorizador;
    VerificarFechamentoContabil(data, autorizador);
    // The header may vanish between the read above and this call, which is why the deletion checks
    // its count again.
    ExcluirLancamentoPorInstrucao(numlct, data.date(), autorizador);
}

}
