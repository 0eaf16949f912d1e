/*
 * Builds the form that edits one row of `codfis`, entirely in code. The constructor creates the
 * key control, then the text edits and the check boxes from two small tables, and binds them all
 * to the base form's `dtsTabelaEdicao`. Only after that does it set the query, finish the
 * controls, open the table and hand over to `Inicializar`. `AbrirEdicaoCodigoFiscal` is the entry
 * point and passes the requester through to the base form.
 */
#include "Sf/impostos/EdicaoCodigoFiscal.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

TEdicaoCodigoFiscal::TEdicaoCodigoFiscal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCodigoFiscal"));
    setWindowTitle(QString::fromUtf8("Código Fiscal: Edição"));
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint);
    btnOK->hide();

    auto *campos = new QFormLayout;
    // The object names are plain Latin-1, but the captions carry accents and have to be read as
    // UTF-8.
    auto rotulo = [this](const char *nome, const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    edtCodfis = new TDBChave(this);
    edtCodfis->setObjectName(QStringLiteral("edtCodfis"));
    edtCodfis->DefinirDataSource(&dtsTabelaEdicao);
    edtCodfis->SearchField = QStringLiteral("CODFIS");
    // the code is the law's, always typed
    edtCodfis->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    campos->addRow(rotulo("lblCodfis", "Código Fiscal"), edtCodfis);
    // Each row holds the address of a member pointer, so the loop below can both create the
    // control and store it in the class. The order of the rows is the order on the form.
    const struct {
        TDBEdicao **membro;
        const char *nome, *campo, *rotulo, *nomeDoRotulo;
    } edicoes[] = {
        {&edtDesccod, "edtDesccod", "DESCCOD", "Descrição", "lblDesccod"},
        {&edtNatureza, "edtNatureza", "NATUREZA", "Natureza do movimento", "lblNatureza"},
        {&edtDestorig, "edtDestorig", "DESTORIG", "Local origem/destino", "lblDestorig"},
        {&edtAplicacao, "edtAplicacao", "APLICACAO", "Aplicação", "lblAplicacao"},
        {&edtCodentsai, "edtCodentsai", "CODENTSAI", "Código de entradas e saídas", "lblCodentsai"},
    };
    for (const auto &e : edicoes) {
        *e.membro = new TDBEdicao(this);
        (*e.membro)->setObjectName(QString::fromLatin1(e.nome));
        (*e.membro)->DefinirDataSource(&dtsTabelaEdicao);
        (*e.membro)->DefinirDataField(QString::fromLatin1(e.campo));
        campos->addRow(rotulo(e.nomeDoRotulo, e.rotulo), *e.membro);
    }
    // Both flags are stored as text, `S` when checked and `N` when unchecked.
    const struct {
        TDBCheckBox **membro;
        const char *nome, *campo, *texto;
    } caixas[] = {
        {&cbxFinanceiro, "cbxFinanceiro", "EFinanceiro", "Financeiro"},
        {&cbxEEstoque, "cbxEEstoque", "EEstoque", "Gera estoque nas entradas"},
    };
    for (const auto &c : caixas) {
        *c.membro = new TDBCheckBox(this);
        (*c.membro)->setObjectName(QString::fromLatin1(c.nome));
        (*c.membro)->setText(QString::fromUtf8(c.texto));
        (*c.membro)->ValueChecked = QStringLiteral("S");
        (*c.membro)->ValueUnchecked = QStringLiteral("N");
        (*c.membro)->DefinirDataSource(&dtsTabelaEdicao);
        (*c.membro)->DefinirDataField(QString::fromLatin1(c.campo));
        campos->addRow(QString(), *c.membro);
    }
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(420, 260);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from codfis"), QStringLiteral("where codfis=:CHAVE")});
    // `Loaded` runs once a control has its data source and its field or search name, and before
    // the table opens.
    edtCodfis->Loaded();
    for (const auto &e : edicoes)
        (*e.membro)->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

void AbrirEdicaoCodigoFiscal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoCodigoFiscal(ui::mainWindow(), std::move(solicitante)));
}
