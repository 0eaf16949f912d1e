/*
 * Deletes a document, along with the remittance tied to a sale, and guards a change of person on
 * documents that consumed advances. ExcluirDocumento puts its questions and refusals first; only
 * then does it open transactions, delete the remittance through a second editor, delete the
 * document through the editor's own button handler, reopen the advances and commit. That handler's
 * outcome is judged by looking for the row afterwards, and a row still there aborts the whole. For
 * the change of person, dataset hooks note who was on the document when editing began, and
 * VerificarTrocaDeCadastro compares that with the current value.
 */
#include "Sf/gravacao/ExclusaoDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "database/procedures/ExclusaoDeDocumentos.h"
#include "platform/db/Transaction.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace sf {

namespace exclusaododocumento {

using namespace leitura;

constexpr int Sim = 6;

// An answer other than Sim counts as no.
bool Perguntar(const QString &texto) { return MensagemPergunta(texto, 4 | 0x100) == Sim; }

int Contar(const QString &sql, const QVariantList &valores)
{
    const auto d = Consulta(sql, valores);
    return d->isEmpty() ? 0 : d->field(0).asInteger();
}

// Numint 0 means that no remittance was found.
struct Remessa {
    int Numint = 0;
    QString Status;
};

Remessa RemessaDaVenda(const TEdicaoDocFinanceiro &e)
{
    Remessa r;
    // Only a saved document of kind 14 can have a linked remittance, so others skip the query.
    if (e.TipoDocumento() != 14 || Nulo(e.TabelaEdicao, "NUMINT"))
        return r;
    // The left join keeps a remittance that has no NFe batch, and coalesce gives it status 0,
    // which NotaAutorizada does not count.
    const auto d = Consulta(QStringLiteral("select docrec.Numint, coalesce(LoteEnvioNFe.StatusInterno, '0') as StatusInterno from docrec\n"
                                           "left join LoteEnvioNFe on LoteEnvioNFe.Id_DadosNFe = docrec.Id_DadosNFE20\n"
                                           "where docrec.Tipo = 'Simples Remessa' and docrec.VendaOrigem = :NUMINT"),
                            {Valor(e.TabelaEdicao, "NUMINT")});
    if (!d->isEmpty())
        r = {d->field(0).asInteger(), d->field(1).asString().trimmed()};
    return r;
}

bool Existe(const QString &tabela, int numint)
{
    return Contar(QStringLiteral("select count(*) from %1 where NUMINT = :N").arg(tabela), {numint}) > 0;
}

// The remittance deleted by an editor of its own kind, with its own rules, inside the caller's
// transaction; it is gone or the whole delete fails.
void ExcluirRemessa(TEdicaoDocFinanceiro &venda, int numint)
{
    auto remessa = std::make_unique<TEdicaoDocFinanceiro>(&venda, 28, 2, QStringLiteral("DOCREC"));
    if (remessa->NaoInicializado())
        throw EErro(QStringLiteral("Erro ao criar componente de inclusão de venda"));
    // The flags are set before the record is loaded, so that loading and deleting both run as a
    // program's work inside the caller's transactions.
    remessa->EmTransacaoExterna = true;
    remessa->Estado.GeracaoAutomatica = true;
    remessa->Interativo = false;
    remessa->DefinirTextoDaChave(QString::number(numint));
    remessa->BuscarRegistroDaChave();
    // The refusal is thrown rather than shown, because the caller's transactions are already open
    // and have to be undone.
    if (const QString recusa = RecusaDaExclusao(*remessa); !recusa.isEmpty())
        throw EErro(recusa);
    remessa->DocumentoExcluido = numint;
    remessa->btnExcluirClick(nullptr);
    // The click handler's outcome is not returned, so the row itself is looked for. Throwing here
    // keeps the sale from being deleted without its remittance.
    if (Existe(QStringLiteral("DOCREC"), numint))
        throw EAbort();
}

} // namespace exclusaododocumento

QString StatusDaNFe(const TEdicaoDocFinanceiro &e)
{
    using namespace leitura;
    const db::Dataset &m = e.TabelaEdicao;
    // The ID_DADOSNFE20 column takes precedence, and the other id is used only when it is null.
    // The result has three forms: empty with no id, 0 with an id but no batch, otherwise the
    // stored status.
    const QVariant id = !Nulo(m, "ID_DADOSNFE20") ? Valor(m, "ID_DADOSNFE20") : Valor(m, "ID_DADOSNFE");
    if (id.isNull())
        return {};
    const auto d = Consulta(QStringLiteral("select coalesce(STATUSINTERNO, '0') as Status from LOTEENVIONFE where ID_DADOSNFE = :ID"), {id});
    return d->isEmpty() ? QStringLiteral("0") : d->field(0).asString().trimmed();
}

bool NotaAutorizada(const QString &status)
{
    // The name is narrower than the test: going by the message in ExcluirDocumento, these statuses
    // also cover cancelled and voided notes. An empty status or 0 gives false.
    return status == u"5" || status == u"6" || status == u"7";
}

// Gives the first reason found against deleting, or an empty text when there is none. It shows
// nothing itself, so one caller can display the text and the other throw it.
QString RecusaDaExclusao(TEdicaoDocFinanceiro &e)
{
    using namespace exclusaododocumento;
    const db::Dataset &m = e.TabelaEdicao;
    const QString tabela = e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QVariant numint = Valor(m, "NUMINT");
    // Settlement may be recorded on the instalments or on the document, so both are counted: for
    // DOCREC the first query reads DOCRECVC. One settled instalment with a bank entry gives 1 + 0
    // and refuses. An unsaved document skips the check.
    if (e.Financeiro() && !numint.isNull()
        && (Contar(QStringLiteral("select count(*) from %1VC where NUMINT = :N and SITPGTO = 'Q' and NUMLANBCO > 0").arg(tabela), {numint})
            + Contar(QStringLiteral("select count(*) from %1 where NUMINT = :N and SITPGTO = 'Q' and NUMLANBCO > 0").arg(tabela), {numint})) > 0)
        return database::RecusaLancamentoBancario();
    if (const int fatura = int(Numero(m, "FATURA")); fatura > 0)
        return database::RecusaFatura(fatura);
    if (NotaAutorizada(StatusDaNFe(e)))
        return database::RecusaNFeAutorizada();
    return {};
}

// False means nothing was deleted because there was no saved document, a question was answered no,
// or a refusal was shown. Failures throw instead.
bool ExcluirDocumento(TEdicaoDocFinanceiro &e)
{
    using namespace exclusaododocumento;
    if (!e.TabelaEdicao.isActive() || e.TabelaEdicao.isEmpty() || Nulo(e.TabelaEdicao, "NUMINT"))
        return false;
    const bool interativo = e.Interativo;
    // 1. The linked simple remittance of a sale.
    const Remessa remessa = RemessaDaVenda(e);
    bool excluirRemessa = false;
    if (remessa.Numint > 0) {
        if (NotaAutorizada(remessa.Status))
            throw EErro(QStringLiteral("Existe uma NFe de simples remessa vinculada a esta venda que está autorizada, cancelada ou inutilizada. "
                                       "Portanto, não pode ser excluída."));
        // Without an operator, the remittance is deleted with the sale unasked.
        excluirRemessa = !interativo
                         || Perguntar(QStringLiteral("Existe uma simples remessa vinculada a esta venda, que será excluída também. Deseja continuar?"));
    }
    // 2. An advance made by a write-off.
    if (e.TipoDocumento() == 40 && leitura::Texto(e.TabelaEdicao, "SITADT").trimmed().toUpper() == u"D" && interativo
        && !Perguntar(QStringLiteral("Este adiantamento foi gerado a partir de uma baixa de adiantamentos ")
                      + (e.Receber() ? QStringLiteral("pagos. ") : QStringLiteral("recebidos. "))
                      + QStringLiteral("Ao exclui-lo, a baixa será desfeita, e os adiantamentos voltarão ao status Normal. Prosseguir com a exclusão?")))
        return false;
    // 3. Refusals.
    if (const QString recusa = RecusaDaExclusao(e); !recusa.isEmpty()) {
        MensagemErro(recusa);
        return false;
    }
    // 4. A closed accounting period asks for its authoriser.
    VerificarPeriodoFechadoDaExclusao(e);
    // 5. The confirmation, before anything is deleted.
    if (interativo && !Perguntar(QStringLiteral("Você confirma a exclusão deste registro ?")))
        return false;
    // The number and the write-off mark are read now, because the dataset may no longer stand on
    // this record after the delete.
    const int numint = leitura::Valor(e.TabelaEdicao, "NUMINT").toInt();
    const bool contrapartida = leitura::Texto(e.TabelaEdicao, "SITADT").trimmed().toUpper() == u"D";
    e.DocumentoExcluido = numint;
    const QString tabela = e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const bool externa = e.EmTransacaoExterna;
    // The guards stay empty when the caller already has transactions open; commit or rollback is
    // then the caller's. Otherwise, leaving without commit undoes the work on both databases.
    std::optional<db::TransactionGuard> geral, empresa;
    if (!externa) {
        geral.emplace(ModuloDados->Geral);
        empresa.emplace(ModuloDados->Empresa);
    }
    // Puts the two flags back on every way out, exceptions included. Declared after the guards, it
    // is destroyed before them, so the flags are restored before a rollback happens.
    struct Restaurar {
        TEdicaoDocFinanceiro &e;
        bool interativo, externa;
        ~Restaurar()
        {
            e.Interativo = interativo;
            e.EmTransacaoExterna = externa;
        }
    } restaurar{e, interativo, externa};
    // The remittance goes before the sale it points to through VendaOrigem.
    if (excluirRemessa)
        ExcluirRemessa(e, remessa.Numint);
    // The questions were already asked above, so the handler runs without an operator and inside
    // the transactions opened here.
    e.Interativo = false;
    e.EmTransacaoExterna = true;
    // the base shows its own error; a document still there undoes the remittance's delete too
    e.btnExcluirClick(nullptr);
    if (Existe(tabela, numint))
        throw EAbort();
    // a write-off's counter-document gone, its advances on the other side are open again
    if (contrapartida) {
        // The advances are on the opposite side: a deleted DOCREC frees rows in DOCPAG, and the
        // reverse. Running before the commit, the release is undone together with the delete if it
        // fails.
        db::Dataset liberar;
        liberar.setConnection(&ModuloDados->Empresa);
        liberar.setSql(QStringLiteral("update %1 set SITADT = 'N', Id_PGRCGeradoAdt = null where Id_PGRCGeradoAdt = :N")
                           .arg(e.Receber() ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC")));
        liberar.paramByName(QStringLiteral("N")).setValue(numint);
        liberar.execSQL();
    }
    if (empresa)
        empresa->commit();
    if (geral)
        geral->commit();
    return true;
}

void PrepararGuardasDaEdicao(TEdicaoDocFinanceiro &e)
{
    // The hooks live in the dataset and hold a guarded pointer, so they do nothing if they fire
    // once the editor is gone.
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    const char *pessoa = e.Receber() ? "CLIENTE" : "FORNECEDOR";
    // Taken before the edit begins, so this is the person as stored and not one just typed.
    e.TabelaEdicao.beforeEdit.chain([editor, pessoa](db::Dataset &m) {
        if (editor)
            editor->CadastroAoEditar = leitura::Valor(m, pessoa).toInt();
    });
    e.TabelaEdicao.afterInsert.chain([editor](db::Dataset &) {
        // A new document has no earlier person, and 0 makes the later comparison let it through.
        if (editor)
            editor->CadastroAoEditar = 0;
    });
}

bool BaixouAdiantamento(TEdicaoDocFinanceiro &e)
{
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !parcelas->isActive())
        return false;
    bool baixou = false;
    // Once one instalment has status A the result stays true; the remaining rows are walked but no
    // longer compared.
    leitura::ParaCadaLinha(*parcelas, [&](db::Dataset &p) { baixou = baixou || leitura::Texto(p, "SITPGTO").trimmed().toUpper() == u"A"; });
    return baixou;
}

void VerificarTrocaDeCadastro(TEdicaoDocFinanceiro &e)
{
    using namespace exclusaododocumento;
    // The change matters only where advances are in use and the document is both accounted for and
    // financial.
    if (!e.Estado.Parametros.UsarAdiantamento || !e.Estado.ContabilizaDocumento() || !e.Financeiro())
        return;
    const int atual = leitura::Valor(e.TabelaEdicao, e.Receber() ? "CLIENTE" : "FORNECEDOR").toInt();
    // Opened with person 12 and now holding 15, a document with an instalment of status A goes on
    // to the question. Putting 12 back passes at once. The instalments are walked last, only when
    // the person really changed.
    if (e.CadastroAoEditar <= 0 || atual == e.CadastroAoEditar || !BaixouAdiantamento(e))
        return;
    // a save by program has no one to ask: it keeps the person
    if (!e.Interativo
        || !Perguntar(QStringLiteral("Este documento baixou adiantamento. A troca do cadastro poderá causar erros na contabilização. Deseja continuar?")))
        throw EErro((e.Receber() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"))
                    + QStringLiteral(" não pode ser alterado! Favor cancelar a edição ou voltar o cadastro anterior."));
}

} // namespace sf
