/*
 * Lets an operator gather documents by internal number in a grid and apply one situation to them
 * together. A number typed in the first column is checked and looked up, and the row's other
 * columns are filled from the result. A cell in column 1 is the mark of an accepted row, and both
 * the duplicate check and the final apply count only rows that have it. The filter fields are read
 * afresh at each lookup and again on apply.
 */
#include "Sf/consultas/EdicaoCRD.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column 0 is typed by the operator; the other six are filled by DocumentosNumintChange, whose
// list of values must keep this order.
const QStringList kColunas = {QStringLiteral("Nº Interno"), QStringLiteral("Documento"), QStringLiteral("Número"),
                              QStringLiteral("Fornecedor"), QStringLiteral("Nome"), QStringLiteral("Vencimento"),
                              QStringLiteral("Valor")};

using TDataOpcional = TCampoDeDataOpcional;

QDateEdit *Data(QWidget *dono, const char *nome)
{
    auto *e = new TDataOpcional(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // the lowest date stands for an empty one
    e->setMinimumDate(QDate(1899, 12, 30));
    // Qt shows this text in place of the minimum date. It is a space because an empty text would
    // turn the feature off and show the date itself.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(e->minimumDate());
    return e;
}

} // namespace

TEdicaoCRD::TEdicaoCRD(QWidget *owner, std::unique_ptr<TSolicitante> solicitante) : TJanela(owner, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCRD"));
    setWindowTitle(QStringLiteral("Edição de CRD"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    cbxSituacao = new QComboBox(this);
    cbxSituacao->setObjectName(QStringLiteral("cbxSituacao"));
    // The blank first entry carries an invalid QVariant, which is what Filtro passes on while no
    // situation is chosen.
    cbxSituacao->addItem(QString(), QVariant());
    db::Dataset situacoes;
    // ModuloDados is used without a test, so it must exist before this window is made.
    situacoes.setConnection(&ModuloDados->Empresa);
    situacoes.setLockType(db::LockType::ReadOnly);
    situacoes.setSql(QStringLiteral("select ID, [Descrição] from SITUACAO where CODIGO = 'CRD' order by ID"));
    situacoes.open();
    // The description is shown and the ID is kept as the item's data. The list is read once here,
    // so a situation registered later appears only in a newly made window.
    for (situacoes.first(); !situacoes.eof(); situacoes.next())
        cbxSituacao->addItem(situacoes.field(1).asString(), situacoes.field(0).value());
    campos->addRow(QStringLiteral("Situação a ser aplicada aos documentos selecionados"), cbxSituacao);
    campos->addRow(QString(), new QLabel(QStringLiteral("(Se não estiver aparecendo a situação, é preciso cadastrar a situação CRD)"), this));
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaxLength(3);
    campos->addRow(QStringLiteral("Local"), edtLocal);
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(255);
    campos->addRow(QStringLiteral("Observações"), edtObservacao);
    auto *periodo = new QHBoxLayout;
    edtDataIni = Data(this, "edtDataIni");
    edtDataFim = Data(this, "edtDataFim");
    periodo->addWidget(new QLabel(QStringLiteral("de:"), this));
    periodo->addWidget(edtDataIni);
    periodo->addWidget(new QLabel(QStringLiteral("até:"), this));
    periodo->addWidget(edtDataFim);
    periodo->addStretch();
    campos->addRow(QStringLiteral("Período de inclusão"), periodo);
    layout->addLayout(campos);
    grdDocumentos = new QTableWidget(1, int(kColunas.size()), this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels(kColunas);
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdDocumentos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    botoes->addWidget(btnAplicar);
    layout->addLayout(botoes);
    resize(760, 460);
    // The signal also fires when the program itself writes cells, so the handler reacts only to
    // column 0 and only while preenchendo_ is off.
    connect(grdDocumentos, &QTableWidget::cellChanged, this,
            Protegido(this, QStringLiteral("TEdicaoCRD::DocumentosNumintChange"), [this](int linha, int coluna) {
                if (coluna == 0 && !preenchendo_)
                    DocumentosNumintChange(linha);
            }));
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoCRD::btnAplicarClick"), [this] { btnAplicarClick(); }));
    InicializarCustomizacao();
}

sf::FiltroDoCRD TEdicaoCRD::Filtro() const
{
    const auto data = [](const QDateEdit *e) { return e->date() == e->minimumDate() ? QDate() : e->date(); };
    return {cbxSituacao->currentData(), edtLocal->text(), data(edtDataIni), data(edtDataFim)};
}

std::vector<int> TEdicaoCRD::Numeros() const
{
    std::vector<int> r;
    // A refused number stays in column 0 with no cell in column 1, so it is skipped here, as are
    // blank rows.
    for (int i = 0; i < grdDocumentos->rowCount(); ++i)
        if (const QTableWidgetItem *it = grdDocumentos->item(i, 0); it && !it->text().trimmed().isEmpty() && grdDocumentos->item(i, 1))
            r.push_back(it->text().trimmed().toInt());
    return r;
}

void TEdicaoCRD::DocumentosNumintChange(int linha)
{
    QTableWidgetItem *it = grdDocumentos->item(linha, 0);
    const QString texto = it ? it->text().trimmed() : QString();
    preenchendo_ = true;
    // The destructor resets the flag on every way out, including the exceptions below; otherwise
    // one refused number would leave the grid ignoring later typing.
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{preenchendo_};
    // The old details go first, so a row whose new number is refused no longer counts as accepted.
    // takeItem hands over ownership, hence the delete, which does nothing for an empty cell.
    for (int c = 1; c < grdDocumentos->columnCount(); ++c)
        delete grdDocumentos->takeItem(linha, c);
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int numint = texto.toInt(&ok);
    // Text such as "12a", or a number too large for an int, ends here.
    if (!ok)
        throw EErro(QStringLiteral("Documento não encontrado."));
    // The row being edited is left out, so retyping its own number is not taken as a repetition.
    std::vector<int> outros;
    for (int i = 0; i < grdDocumentos->rowCount(); ++i)
        if (i != linha)
            if (const QTableWidgetItem *o = grdDocumentos->item(i, 0); o && grdDocumentos->item(i, 1))
                outros.push_back(o->text().trimmed().toInt());
    sf::VerificarRepeticaoNoCRD(outros, numint);
    const sf::DocumentoDoCRD d = sf::BuscarDocumentoDoCRD(ModuloDados->Empresa, numint, Filtro());
    // The Brazilian locale is fixed whatever the system's: 1234.5 is shown as "1.234,50".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStringList valores = {d.Documento, d.Numero.toString(), d.Fornecedor.toString(), d.Nome,
                                 d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), br.toString(d.Valor, 'f', 2)};
    for (int c = 0; c < valores.size(); ++c) {
        auto *celula = new QTableWidgetItem(valores[c]);
        celula->setFlags(celula->flags() & ~Qt::ItemIsEditable);
        grdDocumentos->setItem(linha, c + 1, celula);
    }
    // Only filling the last row adds a new one: with a single row, accepting row 0 creates row 1,
    // while correcting row 0 afterwards adds nothing.
    if (linha == grdDocumentos->rowCount() - 1)
        grdDocumentos->insertRow(grdDocumentos->rowCount());
}

void TEdicaoCRD::btnAplicarClick()
{
    TAmpulheta ampulheta;
    Cabecalho.Observacao = edtObservacao->text();
    // The grid and button are disabled only after this returns. If it throws, they stay enabled
    // and the operator can correct and try again; after success the same window cannot apply the
    // set twice.
    const int id = sf::AplicarCRD(ModuloDados->Empresa, Cabecalho, Numeros(), Filtro(), ModuloDados->ObterNomeOperador(),
                                  ModuloDados->ObterDataServidor());
    grdDocumentos->setEnabled(false);
    btnAplicar->setEnabled(false);
    setWindowTitle(QStringLiteral("Edição de CRD nº %1").arg(id));
}

void AbrirEdicaoCRD(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoCRD(ui::mainWindow(), std::move(solicitante)));
}
