// The local of the document: its branch, its default cost centre, the manual transfer button,
// and the change of a saved output's local, whose average cost depends on it.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/PadroesDeEntrada.h"
#include "Sf/parcelas/QuitacaoNoEditor.h"

#include <QPushButton>

namespace sf {

namespace localdodocumento {

using namespace leitura;

using sf::leitura::Em;

// The local as the shared list of locals has it: only locals with a branch.
std::unique_ptr<db::Dataset> LerLocal(const QString &local)
{
    // The result is open but empty when the local is unknown or has no branch, so callers test
    // isEmpty before reading it. Consulta uses the company connection directly, so ModuloDados
    // must exist.
    return Consulta(QStringLiteral("select DESCLOC, LOCAL, FILIAL, CONTACC, Terceiro from LOCAL where FILIAL is not null and LOCAL=:L"),
                    {local});
}

// Set while DocfinLOCALValidate itself writes LOCAL, so that the nested validation returns at once
// instead of asking again. It is shared by all editors.
bool mudandoPeloEditor = false;

// The list of the branch's locals lives with the window.
class LocaisDaFilial : public QObject {
public:
    // The object name is the key by which LocaisDoDocumento finds this instance again. The query
    // is only prepared here; AbrirLocaisDaFilial opens it.
    explicit LocaisDaFilial(QObject *dono) : QObject(dono)
    {
        setObjectName(QStringLiteral("LocaisDaFilial"));
        qryLocaisDaFilial.setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            qryLocaisDaFilial.setConnection(&ModuloDados->Empresa);
        qryLocaisDaFilial.setSql(QStringLiteral("select DESCLOC, LOCAL, FILIAL, CONTACC, Terceiro from LOCAL where FILIAL=:FILIAL "
                                                "order by DESCLOC"));
    }
    db::Dataset qryLocaisDaFilial{QStringLiteral("qryLocaisDaFilial")};
};

void AbrirLocaisDaFilial(TEdicaoDocFinanceiro &e, const QVariant &filial)
{
    db::Dataset &l = LocaisDoDocumento(e);
    // Closed first, so that opening runs the query again with the new branch.
    l.close();
    l.params()[0].setValue(filial);
    l.open();
}

// Carries a new local into the rest of the document. When the local is not found, the branch, the
// cost centre and the third-party flag stay as they were, but the defaults, the button and the
// screen are still refreshed.
void DocfinLOCALChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    const QString local = Texto(m, "LOCAL");
    const auto l = LerLocal(local);
    if (!l->isEmpty()) {
        // The excluded kinds take their list from DESTINO, as CarregarLocaisDaFilial does, so a
        // change of LOCAL must not replace it.
        if (e.Estado.Parametros.UsarLocalPorItem && !Em(t, {11, 12, 15, 16, 27}))
            AbrirLocaisDaFilial(e, Valor(*l, "FILIAL"));
        m.fieldByName(QStringLiteral("FILIAL")).setValue(Valor(*l, "FILIAL"));
        db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
        const QString contacc = Texto(*l, "CONTACC").trimmed();
        // The default cost centre is added only to an open and empty apportionment, so lines
        // already entered are never overwritten or duplicated.
        if (!Em(t, {10, 13, 17, 23, 26, 31, 44, 45, 46}) && !(e.Estado.SoFiscal && !e.Estado.Parametros.ClassificacaoDocSoFiscal)
            && !e.Estado.ClassificacaoPorCategoria && cc && cc->isActive() && cc->isEmpty() && !contacc.isEmpty()) {
            cc->append();
            cc->fieldByName(QStringLiteral("CONTACC")).setValue(contacc);
            // An amount within the money tolerance is treated as zero, and the new line is then
            // posted without a value.
            if (Numero(m, "VALORLCTO") > 4e-7)
                cc->fieldByName(QStringLiteral("VALOR")).setValue(Numero(m, "VALORLCTO"));
            cc->post();
        }
        // Only kind 28 can set the flag, and there anything other than N counts, an empty column
        // included.
        e.LocalDeTerceiro = t == 28 && Texto(*l, "Terceiro") != u"N";
    }
    DefinirPadroesDeEntrada(e);
    // The local whose entries are transferred by hand is the company's choice.
    if (e.btnTransferir)
        e.btnTransferir->setVisible(t == 7 && local == Parametro("LocalDaTransferenciaManual"));
    e.AjustarTelaUmaVez();
}

// Once the average cost is affected, this always ends in an exception, so the typed value never
// continues as an ordinary edit. Without interaction the change is refused; otherwise the user may
// save the new local alone, at once.
void DocfinLOCALValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    db::Dataset &m = e.TabelaEdicao;
    if (mudandoPeloEditor)
        return;
    // the current cost-centre line may be bound to another local
    VerificarLocalDoCentroDeCusto(e);
    if (TrocaDeLocalAfetaCustoMedio(e, QStringLiteral("Local"))) {
        if (!e.Interativo)
            throw EErro(QStringLiteral("Campo local não pode ser alterado para não impactar no custo médio dessa saída."));
        // Key and new local are read before the cancel below, which discards the pending edits.
        const QVariant numint = Valor(m, "NUMINT");
        const QString novo = campo.asString();
        const int resposta = MensagemPergunta(
            QStringLiteral("A alteração do local implica no recalculo do custo médio vinculado a essa saída. A gravação desta "
                           "alteração deve ser feita antes de outras alterações. Deseja continuar e gravar a alteração do local agora?"),
            4 | 0x100);
        {
            TValorTemporario<bool> semEventos(e.Interativo, false);
            e.DataSetsCancel();
        }
        if (resposta == 6) {
            // The other pending changes are dropped; the new local is saved through the editor,
            // so the save's own work (the items' average cost among it) runs with it.
            const auto l = LerLocal(novo);
            // After the cancel the record holds its previous local again, so this reads the old
            // one.
            const auto anterior = LerLocal(Texto(m, "LOCAL"));
            // Old branch first, then the new one, without blanks or repeats: branches 1 and 2 give
            // both, while two locals of branch 1 give a single entry.
            QStringList filiais;
            for (const QString &f : {anterior->isEmpty() ? Texto(m, "FILIAL") : Texto(*anterior, "FILIAL"),
                                     l->isEmpty() ? QString() : Texto(*l, "FILIAL")})
                if (!f.trimmed().isEmpty() && !filiais.contains(f.trimmed()))
                    filiais << f.trimmed();
            {
                // The flag covers only these field writes and is restored before the save.
                TValorTemporario<bool> dentro(mudandoPeloEditor, true);
                m.edit();
                m.fieldByName(QStringLiteral("LOCAL")).setValue(novo);
                if (!l->isEmpty())
                    m.fieldByName(QStringLiteral("FILIAL")).setValue(Valor(*l, "FILIAL"));
            }
            QString mensagem;
            int chave = numint.toInt();
            {
                // the output's goods leave the old branch's costs and enter the new one's
                TValorTemporario<QStringList> custo(e.FiliaisDoCustoMedio, filiais);
                e.GravarRegistro(false, mensagem, &chave, false);
            }
            if (!mensagem.isEmpty() && mensagem != u"abort")
                MensagemErro(mensagem);
        }
        // Whatever the answer, the record is loaded again by its key, so the window shows what is
        // stored. The abort then stops the assignment that started this.
        e.DefinirTextoDaChave(numint.toString());
        e.BuscarRegistroDaChave();
        throw EAbort();
    }
}

} // namespace localdodocumento

using namespace localdodocumento;

// Created on first request and owned by the editor, so the reference is valid as long as the
// editor lives.
db::Dataset &LocaisDoDocumento(TEdicaoDocFinanceiro &e)
{
    auto *l = e.findChild<LocaisDaFilial *>(QStringLiteral("LocaisDaFilial"), Qt::FindDirectChildrenOnly);
    return (l ? l : new LocaisDaFilial(&e))->qryLocaisDaFilial;
}

// Opens the list for the document's current local, or its destination for the transfer-like kinds
// listed. If the local is not found, the list is left as it was.
void CarregarLocaisDaFilial(TEdicaoDocFinanceiro &e)
{
    const int t = e.TipoDocumento();
    const QString referencia = Texto(e.TabelaEdicao, Em(t, {11, 12, 15, 16, 27}) ? "DESTINO" : "LOCAL");
    const auto l = LerLocal(referencia);
    if (!l->isEmpty())
        AbrirLocaisDaFilial(e, Valor(*l, "FILIAL"));
}

// The name must be exactly Local. Only a record in Edit state qualifies; one being inserted can
// change its local freely.
bool TrocaDeLocalAfetaCustoMedio(TEdicaoDocFinanceiro &e, const QString &nome)
{
    db::Dataset *itens = e.Conjunto(QStringLiteral("qryDocrecit"));
    return nome == u"Local" && Parametro("UsarCustoMedio").toUpper() == u"S" && itens && itens->isActive()
           && e.ItensDoDocumento() && e.TabelaEdicao.state() == db::DatasetState::Edit;
}

void RegistrarManipuladoresDoLocal(TEdicaoDocFinanceiro &e)
{
    // The handlers are stored in the editor itself, so the pointer they capture does not outlive
    // it.
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinLOCALChange = [editor](db::Field &) { DocfinLOCALChange(*editor); };
    e.Manipuladores.DocfinLOCALValidate = [editor](db::Field &f) { DocfinLOCALValidate(*editor, f); };
}

} // namespace sf
