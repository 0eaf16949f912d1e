/*
 * Takes an account, a folder and a file mask from the operator, runs the bank statement import and
 * lists the lines it refused. AbrirImportacaoDiario drives the whole path: the dialog is shown and
 * destroyed first, then the stored format is read, and the progress window hands both to
 * ImportarLancamentosBancarios. That window reads no file itself; it supplies callbacks for clock,
 * cancelling and progress, and shows the result returned. Account, folder and mask are stored when
 * the dialog is destroyed, the format when its editor is saved, so the two are kept independently.
 */
#include "banking/movimento/ImportacaoDiarioJanela.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/movimento/ImportacaoDiario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Serves as the dialog's object name and as the key its choices are read and written under; with a
// new value, choices already stored would no longer be found.
const char *const kIdentificadorDoDialogo = "ImportacaoDiario";

// Finds the first line starting with the name followed by "=" and returns everything after that
// sign, so a value may itself contain "=": "edtPasta.Text=C:/a=b" gives "C:/a=b". Including the
// "=" in the test keeps a name from matching a longer one that begins alike. An absent name gives
// an empty string.
QString ValorDaEscolha(const QStringList &linhas, const QString &nome)
{
    for (const QString &l : linhas)
        if (l.startsWith(nome + u'='))
            return l.mid(nome.size() + 1);
    return {};
}

// The text editor of the format: typed, or loaded from a file.
class TEdicaoDoFormato : public QDialog {
public:
    // The editor stores nothing itself: it starts from the lines given, one per row, and the
    // caller reads memo after an accepted close. Loading a file only replaces the text on screen,
    // so Cancelar still discards it.
    TEdicaoDoFormato(QWidget *dono, const QString &titulo, const QStringList &linhas) : QDialog(dono)
    {
        setObjectName(QStringLiteral("EdicaoDoFormato"));
        setWindowTitle(titulo);
        auto *coluna = new QVBoxLayout(this);
        memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("memo"));
        memo->setPlainText(linhas.join(u'\n'));
        coluna->addWidget(memo);
        auto *botoes = new QHBoxLayout;
        auto *abrir = new QPushButton(QStringLiteral("Abrir..."), this);
        botoes->addWidget(abrir);
        botoes->addStretch();
        auto *salvar = new QPushButton(QStringLiteral("Salvar"), this);
        salvar->setObjectName(QStringLiteral("btnSalvar"));
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        botoes->addWidget(salvar);
        botoes->addWidget(cancelar);
        coluna->addLayout(botoes);
        connect(abrir, &QPushButton::clicked, this, [this] {
            const QString nome = QFileDialog::getOpenFileName(this, windowTitle(), {}, QString::fromUtf8("Todos os arquivos (*.*)"));
            if (nome.isEmpty())
                return;
            QFile f(nome);
            // The bytes are taken as Latin-1, one character per byte, so accented names in the
            // format depend on the file being in that encoding. A file that cannot be opened
            // leaves the text as it was.
            if (f.open(QIODevice::ReadOnly))
                memo->setPlainText(QString::fromLatin1(f.readAll()));
        });
        connect(salvar, &QPushButton::clicked, this, [this] {
            ui::setModalResult(this, QDialog::Accepted);
            accept();
        });
        connect(cancelar, &QPushButton::clicked, this, [this] {
            ui::setModalResult(this, QDialog::Rejected);
            reject();
        });
        resize(560, 380);
    }
    QPlainTextEdit *memo = nullptr;
};

}

TImportacaoDiario::TImportacaoDiario(QWidget *dono) : QDialog(dono)
{
    setObjectName(QString::fromLatin1(kIdentificadorDoDialogo));
    setWindowTitle(QString::fromUtf8("Diário: Importação"));
    auto *coluna = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    auto *linhaConta = new QHBoxLayout;
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(80);
    cmbConta = new QComboBox(this);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    linhaConta->addWidget(edtConta);
    linhaConta->addWidget(cmbConta, 1);
    campos->addRow(QStringLiteral("Conta "), linhaConta);
    auto *linhaPasta = new QHBoxLayout;
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    auto *escolher = new QPushButton(QStringLiteral("..."), this);
    escolher->setMaximumWidth(30);
    linhaPasta->addWidget(edtPasta, 1);
    linhaPasta->addWidget(escolher);
    campos->addRow(QString::fromUtf8("Pasta para intercâmbio"), linhaPasta);
    edtMascara = new QLineEdit(this);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    campos->addRow(QString::fromUtf8("Máscara do arquivo de retorno"), edtMascara);
    lblEditar = new QLabel(QStringLiteral("Formato: <a href=\"#\">Editar</a>"), this);
    lblEditar->setObjectName(QStringLiteral("lblEditar"));
    campos->addRow(lblEditar);
    coluna->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);

    // Without the data module the dialog still opens, with an empty account list and blank fields.
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select CODCONTA, NOMEBANCO from CONTA order by CODCONTA"));
        d.open();
        // The account code is attached to each item as text, because the lookups below compare it
        // with what is typed in edtConta.
        for (; !d.eof(); d.next())
            cmbConta->addItem(QStringLiteral("%1 - %2").arg(d.field(0).asString(), d.field(1).asString().trimmed()), d.field(0).asString());
        QStringList escolhas;
        ModuloDados->LerOpcoes(QString::fromLatin1(kIdentificadorDoDialogo), escolhas);
        edtConta->setText(ValorDaEscolha(escolhas, QStringLiteral("edtConta.Text")));
        edtPasta->setText(ValorDaEscolha(escolhas, QStringLiteral("edtPasta.Text")));
        edtMascara->setText(ValorDaEscolha(escolhas, QStringLiteral("edtMascara.Text")));
    }
    // This has to follow the loading of both the list and the stored account. The comparison is
    // between texts: "7" selects account 7, while "07" or an unknown code gives index -1 and
    // leaves the combo blank.
    cmbConta->setCurrentIndex(cmbConta->findData(edtConta->text().trimmed()));
    // The two controls follow each other without looping: activated comes only from the operator's
    // choice in the list, and textEdited only from typing, not from setText.
    connect(cmbConta, &QComboBox::activated, this, [this](int i) { edtConta->setText(cmbConta->itemData(i).toString()); });
    connect(edtConta, &QLineEdit::textEdited, this, [this](const QString &t) { cmbConta->setCurrentIndex(cmbConta->findData(t.trimmed())); });
    connect(escolher, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Pasta para intercâmbio"), edtPasta->text());
        if (!p.isEmpty())
            edtPasta->setText(p);
    });
    connect(lblEditar, &QLabel::linkActivated, this, [this] { lblEditarClick(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Accepted);
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
}

// The choices are kept also when the operator cancels.
TImportacaoDiario::~TImportacaoDiario() { GravarEscolhas(); }

// Called from the destructor, while the edit controls still exist, since Qt deletes child widgets
// only later, in the base class. The names written here must match those the constructor reads.
void TImportacaoDiario::GravarEscolhas()
{
    if (!ModuloDados)
        return;
    // An exception leaving a destructor would end the program, so a failure to store is swallowed
    // here.
    try {
        ModuloDados->GravarOpcoes(QString::fromLatin1(kIdentificadorDoDialogo),
                                  {QStringLiteral("edtConta.Text=") + edtConta->text(), QStringLiteral("edtPasta.Text=") + edtPasta->text(),
                                   QStringLiteral("edtMascara.Text=") + edtMascara->text()});
    } catch (const std::exception &) {
        // a choice not kept is typed again next time
    }
}

// edtConta is the authority, not the combo, so an account missing from the list can still be
// returned. Spaces around the number are ignored: " 12 " gives 12. The error message quotes the
// text as typed.
int TImportacaoDiario::Conta() const
{
    bool ok = false;
    const int conta = edtConta->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é uma conta válida").arg(edtConta->text()));
    return conta;
}

// Saving takes effect at once and does not depend on the dialog being accepted afterwards: the
// format stays changed even if the import is then cancelled.
void TImportacaoDiario::lblEditarClick()
{
    const QString identificador = IdentificadorDoFormatoDeImportacao();
    TEdicaoDoFormato editor(this, identificador, FormatoDaImportacaoDiario());
    if (ui::runModal(&editor) != QDialog::Accepted)
        return;
    // One stored line per row of the editor, blank rows included, since split keeps empty parts.
    ModuloDados->GravarOpcoes(identificador, editor.memo->toPlainText().split(u'\n'));
}

TImportacaoDiarioEvolucao::TImportacaoDiarioEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoDiarioEvolucao"));
    setWindowTitle(QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    setSizeGripEnabled(true);
    auto *faixa = new QWidget(this);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Recebimentos:"), faixa));
    lblImprimir = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: red\">Imprimir</a>"), faixa);
    lblImprimir->setObjectName(QStringLiteral("lblImprimir"));
    // Stays hidden until MostrarResultado has at least one row to print.
    lblImprimir->hide();
    linha->addWidget(lblImprimir);
    linha->addStretch();
    AdicionarAoCorpo(faixa, 0);
    lstLctos = new QTreeWidget(this);
    lstLctos->setObjectName(QStringLiteral("lstLctos"));
    lstLctos->setRootIsDecorated(false);
    // These fourteen headings must keep the order in which MostrarResultado fills the columns; a
    // column added to one has to be added to the other.
    lstLctos->setHeaderLabels({QString::fromUtf8("Ocorrência"), QStringLiteral("Arquivo"), QStringLiteral("Linha"), QStringLiteral("Data"),
                               QStringLiteral("Documento"), QString::fromUtf8("Número"), QStringLiteral("D/C"), QStringLiteral("Valor"),
                               QStringLiteral("Favorecido"), QString::fromUtf8("Histórico"), QString::fromUtf8("Data de emissão"),
                               QString::fromUtf8("Compensação"), QStringLiteral("Banco"), QString::fromUtf8("Agência")});
    AdicionarAoCorpo(lstLctos, 1);
    connect(lblImprimir, &QLabel::linkActivated, this, [this] { lblImprimirClick(); });
    resize(760, 420);
}

// Every Iniciar is paired with one Terminar: true after the result is on screen, false when
// anything throws. The exception goes on to the caller, so the error is still reported there.
void TImportacaoDiarioEvolucao::Importar(int conta, const QString &pasta, const QString &mascara, const QStringList &formato)
{
    Iniciar();
    try {
        TOpcoesDaImportacao opcoes;
        // The callbacks capture this window and are used during the synchronous call below. Mover
        // is left unset, which selects the default move into the history folder.
        opcoes.Relogio = [] { return ModuloDados->ObterDataHoraServidor(); };
        opcoes.Cancelado = [this] { return Cancelado(); };
        opcoes.Fase = [this](const QString &f) { DefinirFase(f); };
        // The step is a tenth of the lines, rounded down, and 1 for small files: 250 lines give
        // 25, while 5 lines would give 0 by the division, so 1 is used.
        opcoes.Preparar = [this](int linhas) { Preparar(100, linhas, linhas >= 11 ? linhas / 10 : 1); };
        opcoes.Avancar = [this] { AvancarItem(); };
        MostrarResultado(ImportarLancamentosBancarios(ModuloDados->Empresa, conta, pasta, mascara, formato, opcoes));
        Terminar(true);
    } catch (...) {
        Terminar(false);
        throw;
    }
}

void TImportacaoDiarioEvolucao::MostrarResultado(const TImportacaoDeLancamentos &r)
{
    setWindowTitle(r.Cancelado ? QString::fromUtf8("Importação cancelada") : QString::fromUtf8("Importação concluída"));
    for (const TOcorrenciaDaImportacao &o : r.Ocorrencias)
        new QTreeWidgetItem(lstLctos, {o.Ocorrencia, o.Arquivo, o.Linha > 0 ? QString::number(o.Linha) : QString(), o.Data, o.Documento,
                                       o.Numero, o.DC, o.Valor, o.Favorecido, o.Historico, o.Emissao, o.Compensacao, o.Banco, o.Agencia});
    lblImprimir->setVisible(lstLctos->topLevelItemCount() > 0);
    DefinirFase(r.Resumo());
}

void TImportacaoDiarioEvolucao::lblImprimirClick()
{
    ImprimirListaDaEvolucao(QString::fromUtf8("Importação de lançamentos bancários"), *lstLctos);
}

// Reads the stored format afresh at each call, so an edit saved in the dialog is seen by the
// import that follows. Without the data module the list is empty.
QStringList FormatoDaImportacaoDiario()
{
    QStringList linhas;
    if (ModuloDados)
        ModuloDados->LerOpcoes(IdentificadorDoFormatoDeImportacao(), linhas);
    return linhas;
}

// The window belongs to the main window and is not deleted here, so the refused lines can still be
// read and printed after the import returns.
void ImportarDiario(int conta, const QString &pasta, const QString &mascara, const QStringList &formato)
{
    auto *janela = new TImportacaoDiarioEvolucao(ui::mainWindow());
    janela->Importar(conta, pasta, mascara, formato);
}

void AbrirImportacaoDiario()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    int conta = 0;
    QString pasta, mascara;
    {
        // The dialog lives only in this block: its destructor stores the choices before the import
        // starts, and also on a cancel or when Conta() throws.
        TImportacaoDiario dialogo(ui::mainWindow());
        if (ui::runModal(&dialogo) != QDialog::Accepted)
            return;
        // An invalid account throws here, before any file is looked at.
        conta = dialogo.Conta();
        pasta = dialogo.edtPasta->text();
        mascara = dialogo.edtMascara->text();
    }
    ImportarDiario(conta, pasta, mascara, FormatoDaImportacaoDiario());
}
