/*
 * Builds the cost-centre editor on top of the tree window it derives from. The constructor
 * describes the table to the base, places the bound fields in the side panel and ends with
 * Iniciar, which reads the tree and opens the first record. From then on the base drives the work
 * and calls back here to validate a typed code, to check a deletion and to word its question. The
 * lookups draw on the shared lists of MDConsultas, so that module is created before them.
 */
#include "Cb/plano/EdicaoCentroCusto.h"

#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {

// The mask comes from PEMPRESA on the EmpresaAdm connection, not from the company connection that
// holds the cost centres. The constructor splits it into levels for Iniciar.
QString MascaraDosCentrosDeCusto()
{
    db::Dataset p;
    p.setConnection(&ModuloDados->EmpresaAdm);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select MASCCCUSTO from PEMPRESA"));
    p.open();
    // Without a row there is no field to read, so the mask comes back empty and is left for
    // Iniciar to check.
    return p.isEmpty() ? QString() : p.field(0).asString().trimmed();
}

}

// LCBA9 is both the table the tree reads and the table written, and no extra condition is given.
// The base therefore composes "select * from LCBA9 where CONTACC=:Codigo" for the record.
TEdicaoCentroCusto::TEdicaoCentroCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoEmArvore(dono, std::move(solicitante),
                      {QStringLiteral("EdicaoCentroCusto"), QStringLiteral("Centro de Custo: Edição"), QStringLiteral("LCBA9"),
                       QStringLiteral("LCBA9"), QStringLiteral("CONTACC"), QStringLiteral("A09_DESCST"), QString(),
                       QStringLiteral("O Centro de Custo em edição foi alterada.\n\n"
                                      "Você deseja gravar as modificações antes de continuar ?")})
{
    // Must come before the first lookup: `pesquisa` takes the address of a dataset inside
    // MDConsultas.
    if (!MDConsultas)
        CriarMDConsultas();
    auto edicao = [this](const QString &nome, const QString &campo) { return new TDBEdicao(pnlConta, nome, &dtsConta, campo); };
    // Pairs an existing code box with a lookup over the list chosen by the member pointer. Both
    // are bound to the same field of dtsConta, so either one can change the value. Only the layout
    // holding the two is returned.
    auto pesquisa = [this](const QString &nome, const QString &campo, db::Dataset TMDConsultas::*consulta, const QString &chave,
                           const QStringList &colunas, const QString &menuConsulta, const QString &menuEdicao, TDBEdicao *codigo) {
        auto *p = new TDBEdicaoPesquisa(pnlConta);
        p->setObjectName(nome);
        p->DefinirDataSource(&dtsConta);
        p->DefinirDataField(campo);
        p->LookupField = chave;
        p->Selected = colunas;
        p->CanBeBlank = true;
        // Without the module the combo is left with no list, and the code box still works on the
        // field.
        p->DefinirLookupTable(MDConsultas ? &(MDConsultas->*consulta) : nullptr);
        codigo->DefinirLinkCombo(p);
        // Both controls get the same menu entries, so the query and the editor are named alike
        // from the box and from the combo.
        for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(codigo), static_cast<TControleComPesquisa *>(p)}) {
            c->MenuLookup = menuConsulta;
            c->MenuInsert = menuEdicao;
        }
        auto *l = new QHBoxLayout;
        codigo->setMaximumWidth(90);
        l->addWidget(codigo);
        l->addWidget(p, 1);
        return l;
    };
    auto marca = [this](const QString &nome, const QString &texto, const QString &campo) {
        auto *c = new TDBCaixaMarcacao(texto, pnlConta);
        c->setObjectName(nome);
        c->Ligar(&dtsConta, campo);
        return c;
    };
    // The base created edtCodigo and edtDescricao but put them in no row; each editor decides
    // their place among its own fields.
    QFormLayout *f = Campos();
    f->addRow(QStringLiteral("Centro de custo"), edtCodigo);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    edtCodigoContabil = edicao(QStringLiteral("edtCodigoContabil"), QStringLiteral("CODCONT"));
    f->addRow(QStringLiteral("Código Contábil"), edtCodigoContabil);
    chkInativo = marca(QStringLiteral("chkInativo"), QStringLiteral("Inativo"), QStringLiteral("Inativo"));
    f->addRow(QString(), chkInativo);
    edtResponsavel = edicao(QStringLiteral("edtResponsavel"), QStringLiteral("Responsável"));
    // The code box is passed by value as a pointer, so it has to be created before this call, as
    // it is for the other two lookups below.
    f->addRow(QStringLiteral("Responsável"),
              pesquisa(QStringLiteral("cbxResponsavel"), QStringLiteral("Responsável"), &TMDConsultas::qryCadastro, QStringLiteral("Numcad"),
                       {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t8\tNúmero"), QStringLiteral("cgccpf\t18\tCNPJ/CPF")},
                       QStringLiteral("CadastroGeralConsulta"), QStringLiteral("CadastroGeralEdicao"), edtResponsavel));
    chkDoCaixa = marca(QStringLiteral("chkDoCaixa"), QStringLiteral("Listar no caixa remoto"), QStringLiteral("doCaixa"));
    f->addRow(QString(), chkDoCaixa);
    edtBem = edicao(QStringLiteral("edtBem"), QStringLiteral("Bem"));
    f->addRow(QStringLiteral("Bem correspondente"),
              pesquisa(QStringLiteral("cbxBem"), QStringLiteral("Bem"), &TMDConsultas::qryBens, QStringLiteral("Numbem"),
                       {QStringLiteral("DESRESBEM\t40\tDescrição"), QStringLiteral("Numbem\t8\tNúmero"), QStringLiteral("Numref\t8\tProduto")},
                       QStringLiteral("imBensConsulta"), QStringLiteral("imBensEdicao"), edtBem));
    edtLocal = edicao(QStringLiteral("edtLocal"), QStringLiteral("LocalCC"));
    f->addRow(QStringLiteral("Local"),
              pesquisa(QStringLiteral("cbxLocal"), QStringLiteral("LocalCC"), &TMDConsultas::qryLocal, QStringLiteral("LOCAL"),
                       {QStringLiteral("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t4\tCódigo"), QStringLiteral("FILIAL\t4\tFilial")},
                       QStringLiteral("TabelaLocalConsulta"), QStringLiteral("TabelaLocalEdicao"), edtLocal));
    const QString dica = QStringLiteral("Se o local for preenchido os lançamentos de entrada desse centro de custo só "
                                        "poderão ser feitos para este local");
    edtLocal->setToolTip(dica);
    // `pesquisa` hands back a layout, so the combos are found again by object name. A name changed
    // above must change here too, or the member stays null and the tooltip below dereferences it.
    cbxResponsavel = findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxResponsavel"));
    cbxBem = findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxBem"));
    cbxLocal = findChild<TDBEdicaoPesquisa *>(QStringLiteral("cbxLocal"));
    cbxLocal->setToolTip(dica);
    chkDoCaixa->setVisible(PersonalizacaoCliente(21) || PersonalizacaoCliente(23));
    edtCodigoContabil->setVisible(!PersonalizacaoCliente(19));
    // Hiding a field leaves the label of its form row in place, so the label is hidden under the
    // same condition.
    if (QWidget *rotulo = f->labelForField(edtCodigoContabil))
        rotulo->setVisible(!PersonalizacaoCliente(19));
    resize(640, 380);
    // Has to stay last. Iniciar calls the overrides of this class, loads the bound controls and
    // installs the key filter on the widgets that exist at that moment, so a field added after it
    // would miss the filter. An invalid mask leaves here as EAbort.
    Iniciar(ObterNiveis(MascaraDosCentrosDeCusto()), 2);
}

// The base runs this when the code field of the record is validated. It returns nothing, so a
// refusal can only travel as an exception from the rules.
void TEdicaoCentroCusto::ValidarCodigo(const QString &codigo)
{
    TRegrasDoPlano(ModuloDados->Empresa, 0).ValidarCentroDeCusto(NiveisDaMascara(), codigo);
}

// Runs before the question is asked: an exception from the rules ends the deletion with no
// question and no transaction.
void TEdicaoCentroCusto::VerificarExclusao(const QString &codigo)
{
    TRegrasDoPlano(ModuloDados->Empresa, 0).VerificarExclusaoDoCentroDeCusto(codigo);
}

// The description is read from the current row of `nivel`, which the base passes as the tree's
// current level. A formatted code 1.02 described as Vendas gives: Você confirma a exclusão da
// conta "1.02 - Vendas" ?
QString TEdicaoCentroCusto::PerguntaDeExclusao(const QString &codigoFormatado, db::Dataset &nivel)
{
    return QStringLiteral("Você confirma a exclusão da conta \"") + codigoFormatado.trimmed() + QStringLiteral(" - ") +
           nivel.fieldByName(QStringLiteral("A09_DESCST")).asString().trimmed() + QStringLiteral("\" ?");
}

void AbrirEdicaoCentroCusto(std::unique_ptr<TSolicitante> solicitante)
{
    TEdicaoCentroCusto *janela = nullptr;
    // Iniciar has already shown the mask's message when it raises EAbort, so the opening just
    // ends. Other exceptions go on to the caller. When the constructor throws, `new` releases the
    // memory and `janela` is never assigned.
    try {
        janela = new TEdicaoCentroCusto(ui::mainWindow(), std::move(solicitante));
    } catch (const EAbort &) {
        return;
    }
    MostrarForm(janela);
}
