/*
 * Asks for the options of the ICMS tax file in a modal window and, once confirmed, hands them to
 * the generator. The constructor builds the fields, links each code box to its list of names and
 * registers the values to be remembered between uses. Opcoes then copies the fields into a plain
 * structure, so the generator does not depend on the window. GerarArquivoFiscal runs the whole
 * sequence and stops quietly when the window ends without being accepted.
 */
#include "fiscal/sintegra/ArquivoFiscalDadosGeracao.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/sintegra/ConsultasDoSintegra.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal {

namespace {

// A code box beside a list of names, as the branch and the state are chosen; the list says
// what a blank code means.
void LigarCodigoENome(QLineEdit *codigo, QComboBox *nomes, const QString &todos)
{
    // `activated` fires only for a choice made by the user, not for setCurrentIndex, so the two
    // connections do not call each other in a circle. Choosing the first entry puts its empty data
    // in the code box, which means no restriction.
    QObject::connect(nomes, &QComboBox::activated, codigo, [codigo, nomes](int i) { codigo->setText(nomes->itemData(i).toString()); });
    QObject::connect(codigo, &QLineEdit::textChanged, nomes, [nomes, todos](const QString &t) {
        const int i = nomes->findData(t.trimmed());
        nomes->setCurrentIndex(t.trimmed().isEmpty() ? nomes->findText(todos) : i);
    });
}

// The query must select the code first and the name second, as the fields are read by position.
// Codes are trimmed because the lookup compares them with trimmed input. The entry for all is
// added before the test of ModuloDados, so index 0 exists even without a database.
void PreencherNomes(QComboBox *nomes, const QString &todos, const QString &sql)
{
    nomes->addItem(todos, QString());
    if (!ModuloDados)
        return;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.open();
    for (; !d.eof(); d.next())
        nomes->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
}

QComboBox *Lista(QWidget *dono, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

QDateEdit *Data(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    // the first day of the list stands for a date not given
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    return d;
}

}

// The order matters: the fields come first, then the lists and their links, then the signals, and
// last the registration in MemoriaLocal, whose functions hold pointers to the fields. A field
// added to the window needs a place in Opcoes too, and in MemoriaLocal if it is to be remembered.
TArquivoFiscalDadosGeracao::TArquivoFiscalDadosGeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ArquivoFiscalDadosGeracao"));
    setWindowTitle(QString::fromUtf8("Arquivo - Convênio ICMS 57/95 - 31/99: Geração"));
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    // Puts the label on a row of its own across both columns and moves `linha` on, so the field
    // that follows goes on the next row. The field must already exist, because it becomes the
    // label's buddy.
    const auto rotulo = [&](const QString &texto, QWidget *dono) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(dono);
        grade->addWidget(l, linha++, 0, 1, 2);
        return l;
    };

    CamposDeFilial(this, edtFilial, cbxFilial);
    rotulo(QStringLiteral("Filial (sem preenchimento para todas as filiais)"), edtFilial);
    grade->addWidget(edtFilial, linha, 0);
    grade->addWidget(cbxFilial, linha++, 1);

    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    edtDataInicial = Data(periodo, "edtDataInicial");
    edtDataFinal = Data(periodo, "edtDataFinal");
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataInicial);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDataFinal);
    linhaPeriodo->addWidget(de);
    linhaPeriodo->addWidget(edtDataInicial);
    linhaPeriodo->addWidget(ate);
    linhaPeriodo->addWidget(edtDataFinal);
    linhaPeriodo->addStretch();
    grade->addWidget(periodo, linha++, 0, 1, 2);

    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, linha, QStringLiteral("Procurar modelo de relatório"));
    // The file line takes two rows of the grid, so the counter skips both.
    linha += 2;

    cbxNaturezaOperacoes = Lista(this, "cbxNaturezaOperacoes", NaturezasDasOperacoes());
    rotulo(QString::fromUtf8("Natureza das operações informadas"), cbxNaturezaOperacoes);
    grade->addWidget(cbxNaturezaOperacoes, linha++, 0, 1, 2);
    cbxFinalidade = Lista(this, "cbxFinalidade", FinalidadesDoArquivo());
    rotulo(QStringLiteral("Finalidade do arquivo"), cbxFinalidade);
    grade->addWidget(cbxFinalidade, linha++, 0, 1, 2);

    edtEstado = new QLineEdit(this);
    edtEstado->setObjectName(QStringLiteral("edtEstado"));
    edtEstado->setMaxLength(2);
    edtEstado->setMaximumWidth(60);
    cbxEstado = new QComboBox(this);
    cbxEstado->setObjectName(QStringLiteral("cbxEstado"));
    rotulo(QString::fromUtf8("Estado (não preencher para todos os estados)"), edtEstado);
    grade->addWidget(edtEstado, linha, 0);
    grade->addWidget(cbxEstado, linha++, 1);

    cbxConteudo = Lista(this, "cbxConteudo", ConteudosDoArquivo());
    rotulo(QStringLiteral("Reportar"), cbxConteudo);
    grade->addWidget(cbxConteudo, linha++, 0, 1, 2);

    cbxSAPI = new QCheckBox(QString::fromUtf8("Gerar dados para o Sistema de Apuração e Pagamento Informatizado - SAPI"), this);
    cbxSAPI->setObjectName(QStringLiteral("cbxSAPI"));
    grade->addWidget(cbxSAPI, linha++, 0, 1, 2);
    cbxReg88SP02 = new QCheckBox(QString::fromUtf8("Gerar registro 88SP02 - Inventário SAPI"), this);
    cbxReg88SP02->setObjectName(QStringLiteral("cbxReg88SP02"));
    grade->addWidget(cbxReg88SP02, linha++, 0, 1, 2);

    edtSerieECF = new QLineEdit(this);
    edtSerieECF->setObjectName(QStringLiteral("edtSerieECF"));
    edtSerieECF->setMaxLength(20);
    lblSerieECF = rotulo(QString::fromUtf8("Número de série do ECF"), edtSerieECF);
    lblSerieECF->setObjectName(QStringLiteral("lblSerieECF"));
    grade->addWidget(edtSerieECF, linha++, 0, 1, 2);

    cbxGerarInventario = new QCheckBox(QString::fromUtf8("Gerar Registro de Inventário"), this);
    cbxGerarInventario->setObjectName(QStringLiteral("cbxGerarInventario"));
    grade->addWidget(cbxGerarInventario, linha++, 0, 1, 2);
    edtFiltroPorGrupos = new QLineEdit(this);
    edtFiltroPorGrupos->setObjectName(QStringLiteral("edtFiltroPorGrupos"));
    rotulo(QStringLiteral("Filtro por grupo de produtos"), edtFiltroPorGrupos);
    grade->addWidget(edtFiltroPorGrupos, linha++, 0, 1, 2);

    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    PreencherNomes(cbxFilial, QStringLiteral("Todas as filiais"), QStringLiteral("select FILIAL, DESCFIL from FILIAL order by DESCFIL"));
    PreencherNomes(cbxEstado, QStringLiteral("Todos os estados"), QStringLiteral("select Estado, Nome from Estados order by Nome"));
    // The texts repeat those passed to PreencherNomes above and must stay equal to them, or a
    // blank code would select nothing.
    LigarCodigoENome(edtFilial, cbxFilial, QStringLiteral("Todas as filiais"));
    LigarCodigoENome(edtEstado, cbxEstado, QStringLiteral("Todos os estados"));
    cbxFilial->setCurrentIndex(0);
    cbxEstado->setCurrentIndex(0);

    // `toggled` also fires when the code changes a box, so restoring kept values updates the
    // dependent fields as a click would.
    connect(cbxSAPI, &QCheckBox::toggled, this, [this] { cbxSAPIClick(); });
    connect(cbxGerarInventario, &QCheckBox::toggled, this, [this] { cbxGerarInventarioClick(); });
    // btnGerarClick throws when data is missing, and an exception must not leave a Qt slot, so it
    // is connected through Protegido and not directly.
    connect(btnGerar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TArquivoFiscalDadosGeracao::btnGerarClick"), [this] { btnGerarClick(); }));

    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // Dates are kept as ISO text, such as 2024-03-05, whatever the format on screen. A date not
    // given is kept as empty text; read back, it is not a valid date and leaves the field as it
    // was.
    const auto data = [this](const char *nome, QDateEdit *e) {
        MemoriaLocal.addText(QString::fromLatin1(nome), [e] { return DataPreenchida(e) ? e->date().toString(Qt::ISODate) : QString(); },
                             [e](const QString &t) {
                                 const QDate d = QDate::fromString(t, Qt::ISODate);
                                 if (d.isValid())
                                     e->setDate(d);
                             });
    };
    data("edtDataInicial.Date", edtDataInicial);
    data("edtDataFinal.Date", edtDataFinal);
    // Branch and state are kept only as codes: setText makes the list beside them follow through
    // textChanged.
    const auto texto = [this](const char *nome, QLineEdit *e) {
        MemoriaLocal.addText(QString::fromLatin1(nome), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
    };
    texto("edtNomedoArquivo.Text", edtNomedoArquivo);
    texto("edtFilial.Text", edtFilial);
    texto("edtEstado.Text", edtEstado);
    texto("edtSerieECF.Text", edtSerieECF);
    texto("edtFiltroPorGrupos.Text", edtFiltroPorGrupos);
    // Positions are kept, not texts, so reordering one of these lists would change what a kept
    // value selects. A position outside the list, such as 7 in a list of three, falls back to the
    // first entry.
    for (QComboBox *c : {cbxFinalidade, cbxNaturezaOperacoes, cbxConteudo})
        MemoriaLocal.addInteger(c->objectName() + QStringLiteral(".ItemIndex"), [c] { return c->currentIndex(); },
                                [c](int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : 0); });
    for (QCheckBox *c : {cbxSAPI, cbxReg88SP02, cbxGerarInventario})
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool b) { c->setChecked(b); });
    // No `toggled` has fired yet for boxes that start unchecked, so the dependent fields are set
    // up by hand.
    cbxSAPIClick();
    cbxGerarInventarioClick();
    InicializarCustomizacao();
}

void TArquivoFiscalDadosGeracao::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
    // the first use proposes the server's day
    if (!DataPreenchida(edtDataInicial) && ModuloDados) {
        // A missing initial date resets both ends, even if a final date was kept, so the period
        // becomes that single day.
        const QDate hoje = ModuloDados->ObterDataServidor();
        edtDataInicial->setDate(hoje);
        edtDataFinal->setDate(hoje);
    }
    // Called again because `toggled` fires only on a change. It also settles a kept 88SP02 mark
    // without SAPI, in whatever order the two values came back.
    cbxSAPIClick();
    cbxGerarInventarioClick();
}

void TArquivoFiscalDadosGeracao::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Keeps the rule that 88SP02 is never marked without SAPI. Disabling the box alone would leave its
// mark, and Opcoes reads the mark without looking at whether the box is enabled.
void TArquivoFiscalDadosGeracao::cbxSAPIClick()
{
    if (!cbxSAPI->isChecked())
        cbxReg88SP02->setChecked(false);
    cbxReg88SP02->setEnabled(cbxSAPI->isChecked());
}

// The text stays in the disabled field and still reaches the options, so a reader of
// FiltroPorGrupos has to look at Inventario as well.
void TArquivoFiscalDadosGeracao::cbxGerarInventarioClick()
{
    edtFiltroPorGrupos->setEnabled(cbxGerarInventario->isChecked());
}

// A date not given becomes a null QDate, not the first day the field allows. The lists hand over
// their text, not their position. The ECF series and the group filter are passed exactly as typed,
// while branch, state and file name are trimmed.
TOpcoesDoSintegra TArquivoFiscalDadosGeracao::Opcoes() const
{
    TOpcoesDoSintegra o;
    o.Filial = edtFilial->text().trimmed();
    o.DataInicial = DataPreenchida(edtDataInicial) ? edtDataInicial->date() : QDate();
    o.DataFinal = DataPreenchida(edtDataFinal) ? edtDataFinal->date() : QDate();
    o.Arquivo = edtNomedoArquivo->text().trimmed();
    o.Natureza = cbxNaturezaOperacoes->currentText();
    o.Finalidade = cbxFinalidade->currentText();
    o.Estado = edtEstado->text().trimmed();
    o.Conteudo = cbxConteudo->currentText();
    o.SAPI = cbxSAPI->isChecked();
    o.Registro88SP02 = cbxReg88SP02->isChecked();
    o.SerieECF = edtSerieECF->text();
    o.FiltroPorGrupos = edtFiltroPorGrupos->text();
    o.Inventario = cbxGerarInventario->isChecked();
    return o;
}

void TArquivoFiscalDadosGeracao::btnGerarClick()
{
    // The window is closed as rejected before the throw, as nothing after it would run.
    // GerarArquivoFiscal then sees a result other than Accepted and generates nothing; the user
    // has to open the window again.
    if (!DataPreenchida(edtDataInicial) || !DataPreenchida(edtDataFinal) || edtNomedoArquivo->text().trimmed().isEmpty()) {
        ui::setModalResult(this, QDialog::Rejected);
        close();
        throw EErro(QStringLiteral("Data inicial, data final e o nome do arquivo devem ser informados"));
    }
    ui::setModalResult(this, QDialog::Accepted);
    close();
}

// The dialog lives on the stack, so its fields can still be read after runModal returns. An
// exception from GerarArquivo leaves the function before the success message.
void GerarArquivoFiscal(std::unique_ptr<TSolicitante> solicitante)
{
    TArquivoFiscalDadosGeracao dialogo(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    const TOpcoesDoSintegra o = dialogo.Opcoes();
    TArquivoFiscalGerar gerador;
    gerador.GerarArquivo(o);
    MensagemInformacao(QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(o.Arquivo.trimmed()));
}

}
