/*
 * Sets up three small registers: professional ties, expense classes and expense categories for
 * service contracts. The first and the last show their whole table in a grid and finish through
 * PrepararGrade, while the expense classes are edited in separate fields. Each constructor sets
 * the SQL and binds its controls before the table opens, then calls Inicializar. The AbrirEdicao
 * functions create a form under the main window and hand it to MostrarForm.
 */
#include "Sf/registros/RegistrosDeDespesas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QMainWindow>
#include <QPushButton>

namespace {

// A grid register: the whole table in one grid, saved through the framework's buttons.
void PrepararGrade(TEdicaoBase &janela, TGradeEdicao *grade)
{
    // The caller must have set the SQL and the grid's columns already, because the table is opened
    // here.
    janela.btnOK->hide();
    janela.AreaCliente()->addWidget(grade, 1);
    janela.TabelaEdicao.open();
    janela.Inicializar();
    // The base opened a new row; a grid register starts on its first row.
    TValorTemporario ignorando(janela.IgnorarAlteracoes, true);
    // With a count of 0 or 1 the inserted row stays, ready for typing; with more, the register
    // goes to its stored rows. IgnorarAlteracoes is held at true meanwhile, so dropping the blank
    // row is not taken for a user's change.
    if (janela.TabelaEdicao.state() == db::DatasetState::Insert && janela.TabelaEdicao.recordCount() > 1) {
        // The blank row is cancelled before moving, so that first() goes over stored rows and
        // nothing half-entered is left behind.
        janela.TabelaEdicao.cancel();
        janela.TabelaEdicao.first();
    }
}

}

TEdicaoVinculo::TEdicaoVinculo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoVinculo"));
    setWindowTitle(QString::fromUtf8("Natureza do vínculo  profissional: Edição"));
    TabelaEdicao.setSql(QString::fromUtf8("SELECT * FROM \"Vínculo\" order by \"Código\""));
    grdVinculos = new TGradeEdicao(this);
    grdVinculos->setObjectName(QStringLiteral("grdVinculos"));
    grdVinculos->setDataSource(&dtsTabelaEdicao);
    // Shows Status as a check box that stores "I" when ticked and "A" when clear, which fits the
    // column title "Inativo".
    grdVinculos->setControlType({QStringLiteral("Status;CheckBox;I;A")});
    // The columns come from the list below instead of from the dataset's fields. Each entry is
    // field, width and title, split by tabs: Status is 6 wide and titled "Inativo".
    grdVinculos->setUseDatasetFields(false);
    grdVinculos->setSelected({QString::fromUtf8("Código\t10\tCódigo"), QString::fromUtf8("Descrição\t50\tDescrição"),
                              QStringLiteral("Status\t6\tInativo")});
    PrepararGrade(*this, grdVinculos);
    resize(520, 320);
}

TEdicaoDepesaCls::TEdicaoDepesaCls(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoDepesaCls"));
    setWindowTitle(QString::fromUtf8("Classificação de despesas: Edição"));
    TabelaEdicao.setSql(QStringLiteral("select * from DespesaCls"));
    auto *campos = new QFormLayout;
    // Takes the table name and its key column, the same pair that the query above reads.
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("DespesaCls"), QString::fromUtf8("Código"));
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    campos->addRow(QString::fromUtf8("Código"), edtCodigo);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QString::fromUtf8("Descrição"));
    campos->addRow(QString::fromUtf8("Descrição"), edtDescricao);
    edtTipo = new TwwDBComboBox(this);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    edtTipo->DefinirDataSource(&dtsTabelaEdicao);
    edtTipo->DefinirDataField(QStringLiteral("Tipo"));
    // These items have no tab and no separate code, so the text shown is also the text stored in
    // Tipo.
    edtTipo->DefinirItens({QStringLiteral("Direta"), QStringLiteral("Indireta")});
    campos->addRow(QStringLiteral("Tipo"), edtTipo);
    // The column is Conta although its caption reads "Ordenação"; look for the column name when
    // searching the data.
    edtConta = new TDBEdicao(this, QStringLiteral("edtConta"), &dtsTabelaEdicao, QStringLiteral("Conta"));
    campos->addRow(QString::fromUtf8("Ordenação"), edtConta);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    TabelaEdicao.open();
    Inicializar();
    resize(460, 200);
}

TEdicaoCategorizacaoDespesasCS::TEdicaoCategorizacaoDespesasCS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCategorizacaoDespesasCS"));
    setWindowTitle(QString::fromUtf8("Categorização de Despesas nas Contratações de Serviços: Edição"));
    // A missing data module or closed company parameters give an empty string, which is treated as
    // the option being off. Spaces and case are ignored, so "s " counts as "S".
    const QString usar = ModuloDados && ModuloDados->ParametrosEmpresa.isActive()
        ? ModuloDados->ParametrosEmpresa.fieldByName(QString::fromUtf8("UsarCategorizaçãoDespesasCS")).asString().trimmed().toUpper()
        : QString();
    // Throwing from the constructor, before the grid or the query is set up, means that no form
    // exists and MostrarForm is not reached; the caller receives the message.
    if (usar != u"S")
        throw EErro(QString::fromUtf8(
            "O Tessela não está configurado para usar a Categorização de Despesas. Para configuá-lo, vá em 'Banco de "
            "Dados/Opções', na guia 'Serviços' e marque a opção 'Usar categorização de despesas na contratação de serviços e RPA'."));
    TabelaEdicao.setSql(QString::fromUtf8("select * from \"CategorizaçãoDespesas\" order by \"Número\""));
    grdCategorias = new TGradeEdicao(this);
    grdCategorias->setObjectName(QStringLiteral("grdCategorias"));
    grdCategorias->setDataSource(&dtsTabelaEdicao);
    QStringList colunas{QString::fromUtf8("Número\t10\tNúmero"), QString::fromUtf8("Descrição\t20\tDescrição")};
    // Adds ten category columns of width 12 after the number and description; the pair for
    // CategoriaISS yields "CategoriaISS", 12 and "ISS", split by tabs. A new category needs its
    // column in the table and a pair here.
    for (const auto &[coluna, titulo] : {std::pair{"CategoriaSeguridade", "Seguridade"}, {"CategoriaIRRF", "IRRF"},
                                         {"CategoriaISS", "ISS"}, {"CategoriaTF", "Tributos Federais"}, {"CategoriaCSLL", "CSLL"},
                                         {"CategoriaCOFINS", "COFINS"}, {"CategoriaPIS", "PIS"},
                                         {"CategoriaINSSEmpresaRPA", "INSS da Empresa (RPA)"},
                                         {"CategoriaINSSAutonomoRPA", "INSS Autônomo (RPA)"}, {"CategoriaSESTSENAT", "SEST-SENAT (RPA)"}})
        colunas << QString::fromUtf8(coluna) + QStringLiteral("\t12\t") + QString::fromUtf8(titulo);
    grdCategorias->setUseDatasetFields(false);
    grdCategorias->setSelected(colunas);
    PrepararGrade(*this, grdCategorias);
    resize(760, 360);
}

void AbrirEdicaoVinculo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoVinculo(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoDepesaCls(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoDepesaCls(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEdicaoCategorizacaoDespesasCS(std::unique_ptr<TSolicitante> solicitante)
{
    // Being a local object, it is also undone when the constructor below throws because the option
    // is off.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoCategorizacaoDespesasCS(ui::mainWindow(), std::move(solicitante)));
}
