/*
 * Supplies lookup lists, column layouts and the standard-history picker to freight forms. A list
 * combo is built over a dataset, usually a shared lookup reopened here, and bound to a data source
 * and field; it can also be derived from an existing code edit. The picker is attached to a
 * remarks edit and, when its menu lookup fires, writes the chosen row's text through the edit's
 * field.
 */
#include "CTE/frete/ConsultasDoFrete.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <memory>

namespace frete {

// Takes a pointer to member, so one function serves each lookup of the shared module. The result
// is null without a connection, without the module or when opening fails. The module keeps the
// dataset, and reopening it affects whatever else is using it.
db::Dataset *ConsultaCompartilhada(db::Dataset TMDConsultas::*consulta)
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return nullptr;
    if (!MDConsultas)
        CriarMDConsultas(false);
    if (!MDConsultas)
        return nullptr;
    db::Dataset &d = MDConsultas->*consulta;
    // read again: what was registered since the lookups opened at the login is offered
    d.close();
    try {
        d.open();
    } catch (const std::exception &) {
        // a company without the lookup's tables works without the list
        return nullptr;
    }
    return &d;
}

TDBEdicaoPesquisa *ListaLigada(QWidget *dono, const QString &nome, db::DataSource *fonte, const QString &campo, db::Dataset *tabela,
                               const QString &chave, const QStringList &colunas)
{
    auto *p = new TDBEdicaoPesquisa(dono);
    p->setObjectName(nome);
    p->DefinirDataSource(fonte);
    p->DefinirDataField(campo);
    p->LookupField = chave;
    p->Selected = colunas;
    p->CanBeBlank = true;
    p->DefinirLookupTable(tabela);
    return p;
}

TDBEdicaoPesquisa *ListaDoCodigo(TDBEdicao *codigo, db::Dataset *tabela, const QString &chave, const QStringList &colunas)
{
    // The name comes from the edit, "edtRegiao" giving "cbxRegiao", and the source and field are
    // the edit's own, so both controls work on the same value.
    QString nome = codigo->objectName();
    nome.replace(0, 3, QStringLiteral("cbx"));
    TDBEdicaoPesquisa *p = ListaLigada(codigo->parentWidget(), nome, codigo->DataSource(), codigo->DataField(), tabela, chave, colunas);
    codigo->DefinirLinkCombo(p);
    return p;
}

QStringList ColunasDoCliente()
{
    return {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Siglacli\t15\tSigla"), QString::fromUtf8("Numcad\t8\tNúmero"),
            QStringLiteral("Telefone\t15\tTelefone")};
}

QStringList ColunasDaCategoria()
{
    return {QString::fromUtf8("DESCEVENTO\t40\tDescrição"), QStringLiteral("CONTAEV\t20\tCategoria")};
}

QStringList ColunasDaRegiao(bool comPrecoDoFrete)
{
    QStringList c{QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODREGIAO\t8\tCódigo"),
                  QString::fromUtf8("POPULACAO\t10\tPopulação"), QStringLiteral("ROTA\t8\tRota")};
    // The price must go in before DESTINO, which stays the last column.
    if (comPrecoDoFrete)
        c << QStringLiteral("PRECOFRETE\t10\tPreço do frete");
    c << QStringLiteral("DESTINO\t20\tDestino");
    return c;
}

// Turns a dictionary column's accepted values into "description, tab, value" items; the list is
// empty if the dictionary is not started or has no such column.
QStringList ItensDoDicionario(const char *tabela, const char *coluna)
{
    QStringList itens;
    if (!DicionarioIniciado())
        return itens;
    const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromUtf8(coluna), QString::fromUtf8(tabela));
    if (!info)
        return itens;
    for (QString v : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList{})) {
        v.remove(u'"');
        // Splits at the last equals sign, so "A=B=2" becomes "A=B", tab, "2"; an item without one
        // is kept whole.
        const qsizetype igual = v.lastIndexOf(u'=');
        itens << (igual < 0 ? v.trimmed() : v.left(igual).trimmed() + u'\t' + v.mid(igual + 1).trimmed());
    }
    return itens;
}

namespace {

// The histories' rows, read when first asked for and kept by the remarks' edit.
class HistoricosPadrao : public QObject {
public:
    explicit HistoricosPadrao(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("HistoricosPadrao")); }
    db::Dataset Linhas{QStringLiteral("qryHistoricoPadrao")};
};

}

// Replaces the selection, or inserts at the cursor when nothing is selected. With "pago" selected
// in "Frete pago", onde is 6 and fim 10, so "a pagar" gives "Frete a pagar" with the cursor at 13.
void InserirHistorico(TDBEdicao *observacoes, const QString &historico)
{
    db::Field *campo = observacoes->Campo();
    if (!campo || historico.isEmpty())
        return;
    db::Dataset &d = campo->dataset();
    if (!d.isEditing())
        d.edit();
    const QString atual = observacoes->text();
    const int onde = observacoes->hasSelectedText() ? observacoes->selectionStart() : observacoes->cursorPosition();
    const int fim = observacoes->hasSelectedText() ? onde + int(observacoes->selectedText().size()) : onde;
    QString texto = atual.left(onde) + historico + atual.mid(fim);
    // The cut falls at the end of the joined text, not of the inserted part; a field size of zero
    // sets no limit.
    if (campo->size() > 0 && texto.size() > campo->size())
        texto.truncate(campo->size());
    campo->setValue(texto);
    // Clamped because truncation can leave the text shorter than the insertion's end: in a
    // 10-character field the example's cursor stops at 10.
    observacoes->setCursorPosition(std::min<int>(onde + int(historico.size()), int(texto.size())));
}

void LigarHistoricoPadrao(TDBEdicao *observacoes)
{
    observacoes->OnMenuLookup.set([observacoes](QObject *) {
        // Checked when the lookup fires, not when it is attached, since the edit's state and field
        // may have changed.
        if (!ModuloDados || observacoes->SomenteLeitura() || !observacoes->Campo())
            return;
        // HistoricosPadrao declares no Q_OBJECT, so the object name is what tells it apart from
        // other children; keep it equal to the one set in the constructor.
        auto *historicos = observacoes->findChild<HistoricosPadrao *>(QStringLiteral("HistoricosPadrao"), Qt::FindDirectChildrenOnly);
        if (!historicos) {
            historicos = new HistoricosPadrao(observacoes);
            historicos->Linhas.setConnection(&ModuloDados->Empresa);
            historicos->Linhas.setLockType(db::LockType::ReadOnly);
            historicos->Linhas.setSql(QString::fromUtf8("select A03_DESHST as [Histórico padrão], NUMHIS as [Número] from LCBA3 order by A03_DESHST"));
        }
        db::Dataset &d = historicos->Linhas;
        // Reopened on each use, so histories registered meanwhile are offered.
        d.close();
        d.open();
        std::unique_ptr<TConsultaTabela> escolha = TConsultaTabela::LocalizaTabela(observacoes->window(), true, d, QStringLiteral("HistoricoPadraoDoFrete"));
        if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || d.isEmpty())
            return;
        // Field 0 is the description, so the select must keep that column first.
        InserirHistorico(observacoes, d.field(0).asString().trimmed());
    });
}

}
