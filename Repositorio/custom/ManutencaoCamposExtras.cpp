/*
 * Lists the columns of a table in a dialog and lets an administrator add, change, remove or print
 * them. The dialog borrows a dataset, reads the columns from its fields, and hands each change to
 * TPedeNovaColuna; after a change it reopens the dataset and fills the list again.
 * ModoCaracteristica() splits the behaviour: in that mode the buttons act on the selected row,
 * otherwise removal goes through RemoverColuna without a selection. The two free functions at the
 * end check the operator, build a dataset for the table and run the dialog on it; one of them
 * first creates the table and its recorded columns when they are missing.
 */
#include "Repositorio/custom/ManutencaoCamposExtras.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/custom/ValidacaoDeExpressao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds the widgets and connections only. The handlers that use dados_ need Preparar to have run
// first, since the dataset is set there.
TManutencaoCamposExtras::TManutencaoCamposExtras(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ManutencaoCamposExtras"));
    setWindowTitle(QStringLiteral("Campos: Manutenção da tabela"));
    lstColunas = new QTreeWidget(this);
    lstColunas->setObjectName(QStringLiteral("lstColunas"));
    lstColunas->setRootIsDecorated(false);
    lstColunas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are not edited in place, so a double click is free to open the change dialog.
    lstColunas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstColunas->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Tamanho")});
    lstColunas->header()->resizeSection(0, 240);
    lstColunas->header()->resizeSection(1, 120);
    lstColunas->header()->resizeSection(2, 80);
    lstColunas->setMinimumWidth(460);
    auto botao = [this](const char *nome, const QString &legenda) {
        auto *b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default otherwise, and Enter could then press one of
        // them, such as the one that removes a column.
        b->setAutoDefault(false);
        return b;
    };
    btnNovo = botao("btnNovo", QStringLiteral("Novo..."));
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar..."));
    btnRemover = botao("btnRemover", QStringLiteral("Remover"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir..."));
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btnNovo, btnAlterar, btnRemover, btnFechar, btnImprimir})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(lstColunas, 1);
    layout->addLayout(botoes);
    // The method name is passed as text beside the member pointer, so renaming a handler means
    // changing both.
    auto ligar = [this](QPushButton *b, const char *metodo, void (TManutencaoCamposExtras::*acao)()) {
        connect(b, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TManutencaoCamposExtras::") + QString::fromLatin1(metodo),
                          [this, acao] { (this->*acao)(); }));
    };
    ligar(btnNovo, "btnNovoClick", &TManutencaoCamposExtras::btnNovoClick);
    ligar(btnAlterar, "btnAlterarClick", &TManutencaoCamposExtras::btnAlterarClick);
    ligar(btnRemover, "btnRemoverClick", &TManutencaoCamposExtras::btnRemoverClick);
    ligar(btnImprimir, "btnImprimirClick", &TManutencaoCamposExtras::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstColunas, &QTreeWidget::itemSelectionChanged, this, &TManutencaoCamposExtras::AtualizarBotoes);
    connect(lstColunas, &QTreeWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TManutencaoCamposExtras::lstColunasDblClick"), [this] { btnAlterarClick(); }));
}

// Keeps the address of the dataset without owning it: the caller's dataset must outlive the use of
// the dialog. The fields are set before AtualizarLista, which reads them.
void TManutencaoCamposExtras::Preparar(db::Dataset &dados, const QString &titulo, int primeiroCampo,
                                       const QString &tabelaDeCaracteristicas, bool identificadorEhDono)
{
    dados_ = &dados;
    titulo_ = titulo;
    primeiroCampo_ = primeiroCampo;
    tabelaDeCaracteristicas_ = tabelaDeCaracteristicas;
    identificadorEhDono_ = identificadorEhDono;
    // Hiding the button is not enough to stop a change in the other mode, because a double click
    // also reaches btnAlterarClick; that handler tests the mode again.
    btnAlterar->setVisible(ModoCaracteristica());
    setWindowTitle(QStringLiteral("Campos: Manutenção da tabela [") + titulo + u']');
    AtualizarLista();
}

void TManutencaoCamposExtras::Iniciar(db::Dataset &dados, const QString &titulo, int primeiroCampo,
                                      const QString &tabelaDeCaracteristicas, bool identificadorEhDono)
{
    Preparar(dados, titulo, primeiroCampo, tabelaDeCaracteristicas, identificadorEhDono);
    ui::runModal(this);
}

void TManutencaoCamposExtras::AtualizarLista()
{
    TAmpulheta ampulheta;
    lstColunas->setUpdatesEnabled(false);
    lstColunas->clear();
    try {
        // Reopening makes the fields reflect columns added or removed since the last read.
        dados_->close();
        dados_->open();
        // Starting at primeiroCampo_ keeps the leading columns out of the list: 1 hides the first
        // field, 3 hides the first three.
        for (int i = primeiroCampo_; i < dados_->fieldCount(); ++i) {
            const db::Field &f = dados_->field(i);
            const QString tipo = ObterNomeDoTipoDeCampo(f.dataType());
            // A date is listed without a type: the list names characters and numbers only.
            const QString tipoListado = tipo == u"Caracter" || tipo == u"Inteiro" || tipo == u"Numérico" ? tipo : QString();
            // The tree owns the new item. The name must stay in column 0, where ColunaSelecionada
            // reads it; a size is given for characters alone.
            new QTreeWidgetItem(lstColunas, {f.fieldName(), tipoListado,
                                             tipo == u"Caracter" ? QString::number(f.size()) : QString()});
        }
    } catch (...) {
        // Without this a failed reopening would leave the list unable to repaint. The buttons are
        // matched to whatever rows were added before the error goes on to the caller.
        lstColunas->setUpdatesEnabled(true);
        AtualizarBotoes();
        throw;
    }
    lstColunas->setUpdatesEnabled(true);
    AtualizarBotoes();
}

void TManutencaoCamposExtras::AtualizarBotoes()
{
    // Outside this mode removal takes no name from the list, so its button does not depend on a
    // selection.
    if (!ModoCaracteristica())
        return;
    // A tree can have a current item that is not selected, so both are tested; ColunaSelecionada
    // applies the same rule.
    const bool selecionada = lstColunas->topLevelItemCount() > 0 && lstColunas->currentItem() &&
                             lstColunas->currentItem()->isSelected();
    btnAlterar->setEnabled(selecionada);
    btnRemover->setEnabled(selecionada);
}

QString TManutencaoCamposExtras::ColunaSelecionada() const
{
    QTreeWidgetItem *item = lstColunas->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

void TManutencaoCamposExtras::btnNovoClick()
{
    TAmpulheta ampulheta;
    TPedeNovaColuna coluna(this);
    // With identificadorEhDono_ the characteristics table name is passed twice; without it the
    // title comes first. The product entry below therefore passes "Produto" and "REF".
    if (ModoCaracteristica())
        coluna.UsarTabelaDeCaracteristicas(identificadorEhDono_ ? tabelaDeCaracteristicas_ : titulo_, tabelaDeCaracteristicas_);
    if (coluna.AcrescentarColuna(*dados_))
        AtualizarLista();
}

void TManutencaoCamposExtras::btnAlterarClick()
{
    const QString nome = ColunaSelecionada();
    // An empty name means no row is selected, which a double click or a direct call must survive.
    if (!ModoCaracteristica() || nome.isEmpty())
        return;
    TAmpulheta ampulheta;
    TPedeNovaColuna coluna(this);
    coluna.UsarTabelaDeCaracteristicas(identificadorEhDono_ ? tabelaDeCaracteristicas_ : titulo_, tabelaDeCaracteristicas_);
    if (coluna.AlterarColuna(*dados_, nome))
        AtualizarLista();
}

void TManutencaoCamposExtras::btnRemoverClick()
{
    TPedeNovaColuna coluna(this);
    // RemoverColuna gets the first listed position instead of a column name, and the list is read
    // again only if it reports a removal.
    if (!ModoCaracteristica()) {
        if (coluna.RemoverColuna(*dados_, primeiroCampo_))
            AtualizarLista();
        return;
    }
    const QString nome = ColunaSelecionada();
    if (nome.isEmpty())
        return;
    // The column goes with every value it holds.
    if (MensagemPergunta(QStringLiteral("A coluna '%1' será removida com todos os seus dados. Confirma ?").arg(nome), 4 | 0x100) != 6)
        return;
    coluna.UsarTabelaDeCaracteristicas(identificadorEhDono_ ? tabelaDeCaracteristicas_ : titulo_, tabelaDeCaracteristicas_);
    // Closed before the column is removed; AtualizarLista opens it again on both the normal and
    // the failing path.
    dados_->close();
    try {
        coluna.RemoverColunaDeCaracteristica(*dados_, nome);
    } catch (...) {
        // A failed removal would otherwise leave the dataset closed and the list possibly out of
        // step with the table.
        AtualizarLista();
        throw;
    }
    AtualizarLista();
}

void TManutencaoCamposExtras::btnImprimirClick()
{
    ImprimirLista(QStringLiteral("Campos extras: ") + titulo_, *lstColunas);
}

void EditarCamposDaTabelaComCaracteristicas(const QString &nome, const QString &titulo, QWidget *dono, bool abrirDialogo)
{
    // Comes before any statement is run. A null ModuloDados is refused with the same message, and
    // the short circuit keeps it from being dereferenced.
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode editar os campos da tabela '%1'").arg(nome));
    TAmpulheta ampulheta;
    const QString tabela = nome.trimmed();
    // Refuses anything but a plain name before a statement is made of it.
    const QString quotada = QuotarIdentificador(tabela);
    const QString chave = QuotarIdentificador(QStringLiteral("id_") + tabela);
    db::Connection &empresa = ModuloDados->Empresa;
    // A new table gets just its identity key; the remaining columns come from the loop below. For
    // a table named Cor the key is id_Cor.
    if (!empresa.catalog().table(tabela))
        empresa.execute(QStringLiteral("CREATE TABLE ") + quotada + QStringLiteral(" (") + chave + QStringLiteral(" INT IDENTITY PRIMARY KEY)"));
    db::Dataset dados(QStringLiteral("qryTabela"));
    dados.setConnection(&empresa);
    // Identity values start at 1 by default, so -1 is meant to match no row: the dataset is wanted
    // for its columns.
    dados.setSql(QStringLiteral("select * from ") + quotada + QStringLiteral(" where ") + chave + QStringLiteral("=-1"));
    // Must be open before the loop, which asks findField which columns the table already has.
    dados.open();
    db::Dataset caracteristicas(QStringLiteral("qryCaracteristicas"));
    caracteristicas.setLockType(db::LockType::ReadOnly);
    caracteristicas.setConnection(&empresa);
    caracteristicas.setSql(QStringLiteral("select * from [Características] where idTabela=:idTabela"));
    caracteristicas.paramByName(QStringLiteral("idTabela")).setValue(tabela);
    caracteristicas.open();
    // Brings the table up to the recorded characteristics. Blank names and columns already present
    // are skipped, so repeating the call does not add those again, nor does it alter their type or
    // size.
    for (caracteristicas.first(); !caracteristicas.eof(); caracteristicas.next()) {
        const QString coluna = caracteristicas.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        if (coluna.isEmpty() || dados.findField(coluna))
            continue;
        // An absent or null field counts as 0, so a characteristic may leave its size or decimals
        // unset.
        auto numero = [&caracteristicas](const char *campo) {
            const db::Field *f = caracteristicas.findField(QString::fromLatin1(campo));
            return f && !f->isNull() ? f->asInteger() : 0;
        };
        AcrescentarColunaNaTabela(dados, coluna, caracteristicas.fieldByName(QStringLiteral("Tipo")).asString().trimmed(),
                                  numero("Tamanho"), numero("Decimais"));
    }
    // Granted on each call, also for a table that already existed, and ahead of the early return
    // so that it applies without the dialog too.
    empresa.execute(QStringLiteral("GRANT SELECT,INSERT,UPDATE,DELETE ON ") + quotada + QStringLiteral(" TO public"));
    if (!abrirDialogo)
        return;
    // Declared after the dataset it borrows, so it is destroyed first. The 1 passed below keeps
    // the key column out of the list.
    TManutencaoCamposExtras dialogo(dono);
    dialogo.Iniciar(dados, titulo.trimmed(), 1, tabela, true);
}

namespace {
// Each row gives the option, title, table, key column, first listed field and characteristics
// table. A null last item opens the dialog without one, as all rows but the product's do.
const TCamposExtrasDaOpcao kCamposExtrasDasOpcoes[] = {
    {"UsarCamposExtrasConTrp", "Conhecimento de Transporte", "DOCRECConTrpX", "numintx", 1, nullptr},
    {"UsarCamposExtrasRequisição", "Requisição de materiais", "RequisiçãoX", "Númerox", 1, nullptr},
    {"UsarCamposExtrasPedVenda", "Pedido de venda", "PedVendaX", "numpedx", 1, nullptr},
    {"UsarCamposExtrasVenda", "Venda", "DOCRECVendaX", "numintx", 1, nullptr},
    {"UsarCamposExtrasProduto", "Produto", "Refx", "Numrefx", 1, "REF"},
    {"UsarEspecificacaoProduto", "Especificação", "REFESP", "numesp", 3, nullptr},
    {"UsarCamposExtrasOrçamento", "Orçamento", "OrçamentoX", "numorcx", 1, nullptr},
};
}

std::span<const TCamposExtrasDaOpcao> CamposExtrasDasOpcoes()
{
    // The span views the static array without copying it, so it stays valid while the program
    // runs.
    return kCamposExtrasDasOpcoes;
}

bool EditarCamposExtrasDaOpcao(const QString &opcao, QWidget *dono)
{
    const TCamposExtrasDaOpcao *extras = nullptr;
    // Case is ignored, and the option names in the table are distinct, so at most one row matches.
    for (const TCamposExtrasDaOpcao &c : kCamposExtrasDasOpcoes)
        if (opcao.compare(QString::fromUtf8(c.Opcao), Qt::CaseInsensitive) == 0)
            extras = &c;
    // An unknown option returns false before the operator is checked; a known one with the wrong
    // operator throws instead.
    if (!extras)
        return false;
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode editar os campos extras"));
    const QString titulo = QString::fromUtf8(extras->Titulo);
    // The dataset reads no row: it only tells the table's columns.
    db::Dataset dados(QStringLiteral("qryCamposExtras"));
    // Not opened here: Iniciar leads to AtualizarLista, which closes and opens it.
    dados.setConnection(&ModuloDados->Empresa);
    dados.setSql(QStringLiteral("select * from ") + QuotarIdentificador(QString::fromUtf8(extras->Tabela)) +
                 QStringLiteral(" where ") + QuotarIdentificador(QString::fromUtf8(extras->Chave)) + QStringLiteral(" = -1"));
    TManutencaoCamposExtras dialogo(dono);
    if (extras->TabelaDeCaracteristicas)
        dialogo.Iniciar(dados, titulo, extras->PrimeiroCampo, QString::fromUtf8(extras->TabelaDeCaracteristicas), false);
    else
        dialogo.Iniciar(dados, titulo, extras->PrimeiroCampo);
    // True says the option was known and the dialog ran, not that a column changed.
    return true;
}
