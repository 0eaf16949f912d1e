/*
 * Builds the dialog that gathers the options of one export, remembers them and starts the run. The
 * constructor lays out the fields and registers ten values in Memoria, and RestaurarMemorias then
 * lays the shared memo over them. TextoDasOpcoes and AplicarOpcoes are the two directions of that
 * memo and must agree on its key names. Opcoes reads the same widgets again, this time into the
 * structure the export takes. AbrirExportacaoEFDPIS ties it together: it runs the window modally
 * and calls Exportar only after the window has closed as accepted.
 */
#include "fiscal/contribuicoes/JanelaExportacaoContribuicoes.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal::contribuicoes {

namespace {

const QString Identificador = QStringLiteral("ExportacaoEFDPIS");

// A combo's choice from its stored text; a text not among its items chooses none.
void Escolher(QComboBox *c, const QString &texto)
{
    // findText compares the whole text, case included, so rewording an item makes the memos stored
    // with the old wording choose nothing.
    c->setCurrentIndex(c->findText(texto));
}

}

TExportacaoEFDPIS::TExportacaoEFDPIS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(Identificador);
    setWindowTitle(QString::fromUtf8("Exportação para o EFD do PIS/COFINS"));
    resize(370, 460);
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    // Next free grid row, shared by reference with the two lambdas below. The period box takes row
    // 0, so the head office label lands on row 1 and its fields on row 2.
    int linha = 0;
    // Takes a full row for the label and advances linha, so it has to run before the labelled
    // field is placed.
    const auto rotulo = [&](const QString &texto, QWidget *alvo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(alvo);
        grade->addWidget(l, linha++, 0, 1, 2);
    };
    // Receives the member pointer by reference, because the combo is created here and the member
    // must point at it afterwards.
    const auto combo = [&](QComboBox *&c, const char *nome, const QString &texto, const QStringList &itens) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        rotulo(texto, c);
        grade->addWidget(c, linha++, 0, 1, 2);
    };
    QGroupBox *periodo = fiscal::GrupoDoPeriodo(this, edtDataIni, edtDataFim);
    grade->addWidget(periodo, linha++, 0, 1, 2);

    CamposDeFilial(this, edtFilial, cbxFilial);
    rotulo(QStringLiteral("Cadastro da Matriz"), edtFilial);
    // The code and the name of the head office share a row, which is why only the second addWidget
    // advances linha.
    grade->addWidget(edtFilial, linha, 0);
    grade->addWidget(cbxFilial, linha++, 1);

    combo(cbxFinalidade, "cbxFinalidade", QStringLiteral("Finalidade:"),
          {QStringLiteral("0 - Remessa do arquivo original"), QStringLiteral("1 - Remessa do arquivo substituto")});
    edtRecibo = new QLineEdit(this);
    edtRecibo->setObjectName(QStringLiteral("edtRecibo"));
    rotulo(QStringLiteral("Recibo da entrega anterior:"), edtRecibo);
    grade->addWidget(edtRecibo, linha++, 0, 1, 2);
    combo(cbxSituacao, "cbxSituacao", QString::fromUtf8("Situação especial:"),
          {QString(), QStringLiteral("0 - Abertura"), QStringLiteral("1 - Cisao"), QString::fromUtf8("2 - Fusão"),
           QString::fromUtf8("3 - Incorporação"), QStringLiteral("4 - Encerramento")});
    // Filling an empty combo selects its first item. Going back to -1 leaves the field unanswered,
    // and Opcoes then returns an empty code for it; cbxFinalidade has no such step and starts on
    // "0".
    cbxSituacao->setCurrentIndex(-1);
    combo(cbxIncidencia, "cbxIncidencia", QString::fromUtf8("Incidência tributária:"),
          {QString::fromUtf8("1 - Exclusivamente no regime não-cumulativo"), QStringLiteral("2 - Exclusivamente no regime cumulativo"),
           QString::fromUtf8("3 - Nos regimes não-cumulativo e cumulativo")});
    cbxIncidencia->setCurrentIndex(-1);

    auto *contador = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *lc = new QGridLayout(contador);
    edtContabilista = new QLineEdit(contador);
    edtContabilista->setObjectName(QStringLiteral("edtContabilista"));
    edtCRC = new QLineEdit(contador);
    edtCRC->setObjectName(QStringLiteral("edtCRC"));
    auto *lcad = new QLabel(QStringLiteral("Cadastro"), contador);
    lcad->setBuddy(edtContabilista);
    auto *lcrc = new QLabel(QString::fromUtf8("Inscrição no CRC"), contador);
    lcrc->setBuddy(edtCRC);
    cbxContabilista = LigarPesquisaDeCadastro(this, edtContabilista, QStringLiteral("cbxContabilista"));
    lc->addWidget(lcad, 0, 0);
    lc->addWidget(edtContabilista, 1, 0);
    lc->addWidget(cbxContabilista, 1, 1);
    // Qt's default tab order follows creation, and edtCRC was created before cbxContabilista.
    // These two calls put the name between the code and the CRC.
    setTabOrder(edtContabilista, cbxContabilista);
    setTabOrder(cbxContabilista, edtCRC);
    lc->addWidget(lcrc, 2, 0);
    lc->addWidget(edtCRC, 3, 0);
    grade->addWidget(contador, linha++, 0, 1, 2);

    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, linha, QString::fromUtf8("Procurar modelo de relatório"));
    linha += 2;

    std::tie(btnExportar, btnCancelar) =
        BotoesDaJanela(this, coluna, QStringLiteral("Exportar"), QStringLiteral("btnExportar"), QStringLiteral("btnCancelar"));
    PreencherFiliais(this, edtFilial, cbxFilial);
    // The click only records the result and closes the window. The export itself starts in
    // AbrirExportacaoEFDPIS once the modal loop has returned.
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Accepted);
        close();
    });
    // The operator's own copy of the ten values, kept with the window's placement; the shared
    // memo is applied after it, so what the company last saved prevails.
    for (QDateEdit *d : {edtDataFim, edtDataIni})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return DataPreenchida(d) ? d->date().toString(Qt::ISODate) : QString(); },
                        [d](const QString &v) {
                            // An empty or unreadable stored date fails this test and leaves the
                            // picker untouched.
                            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                                d->setDate(dia);
                        });
    for (QLineEdit *e : {edtContabilista, edtCRC, edtNomedoArquivo, edtFilial, edtRecibo})
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    for (QComboBox *c : {cbxFinalidade, cbxSituacao, cbxIncidencia})
        Memoria.addInteger(c->objectName() + QStringLiteral(".ItemIndex"), [c] { return c->currentIndex(); },
                           [c](int v) { c->setCurrentIndex(v >= -1 && v < c->count() ? v : -1); });
    InicializarCustomizacao();
}

TOpcoesContribuicoes TExportacaoEFDPIS::Opcoes() const
{
    // A combo contributes just its leading code, so "1 - Remessa do arquivo substituto" becomes
    // "1" and a combo with no choice becomes an empty string. This holds as long as every item
    // starts with a one-character code.
    TOpcoesContribuicoes o;
    // A blank picker still holds some date internally, so DataPreenchida decides and a null QDate
    // stands for "not filled in".
    o.DataIni = DataPreenchida(edtDataIni) ? edtDataIni->date() : QDate();
    o.DataFim = DataPreenchida(edtDataFim) ? edtDataFim->date() : QDate();
    o.Matriz = edtFilial->text().trimmed();
    o.Finalidade = cbxFinalidade->currentText().left(1);
    o.Recibo = edtRecibo->text();
    o.Situacao = cbxSituacao->currentText().left(1);
    o.Incidencia = cbxIncidencia->currentText().left(1);
    o.Contabilista = edtContabilista->text();
    o.CRC = edtCRC->text();
    o.Arquivo = edtNomedoArquivo->text();
    return o;
}

QStringList TExportacaoEFDPIS::TextoDasOpcoes() const
{
    const auto data = [](const QDateEdit *d) { return DataPreenchida(d) ? d->date().toString(Qt::ISODate) : QString(); };
    // The names left of the equals sign are the storage keys that AplicarOpcoes looks up. Changing
    // one here without the other loses the value at the next restore.
    return {QStringLiteral("edtDataIni->Date=") + data(edtDataIni),
            QStringLiteral("edtDataFim->Date=") + data(edtDataFim),
            QStringLiteral("edtFilial->Text=") + edtFilial->text(),
            QStringLiteral("cbxFinalidade->Text=") + cbxFinalidade->currentText(),
            QStringLiteral("edtRecibo->Text=") + edtRecibo->text(),
            QStringLiteral("edtContabilista->Text=") + edtContabilista->text(),
            QStringLiteral("cbxSituacao->Text=") + cbxSituacao->currentText(),
            QStringLiteral("edtCRC->Text=") + edtCRC->text(),
            QStringLiteral("cbxIncidencia->Text=") + cbxIncidencia->currentText(),
            QStringLiteral("edtNomedoArquivo->Text=") + edtNomedoArquivo->text()};
}

void TExportacaoEFDPIS::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // Only the first equals sign separates name from value, so a file path or receipt
        // containing another one survives intact. Lines without a sign, or with nothing before it,
        // are skipped, and of two lines with the same name the later one counts.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i).toLower(), l.mid(i + 1));
    }
    // Names are compared in lower case on both sides. A name absent from the lines yields an empty
    // string, which clears a text field but leaves a date as it is.
    const auto valor = [&v](const char *nome) { return v.value(QString::fromLatin1(nome).toLower()); };
    for (const auto &[nome, e] : {std::pair{"edtDataIni->Date", edtDataIni}, std::pair{"edtDataFim->Date", edtDataFim}})
        if (const QDate d = fiscal::DataDasOpcoes(valor(nome)); d.isValid())
            e->setDate(d);
    edtFilial->setText(valor("edtFilial->Text"));
    Escolher(cbxFinalidade, valor("cbxFinalidade->Text"));
    edtRecibo->setText(valor("edtRecibo->Text"));
    edtContabilista->setText(valor("edtContabilista->Text"));
    Escolher(cbxSituacao, valor("cbxSituacao->Text"));
    edtCRC->setText(valor("edtCRC->Text"));
    Escolher(cbxIncidencia, valor("cbxIncidencia->Text"));
    edtNomedoArquivo->setText(valor("edtNomedoArquivo->Text"));
}

void TExportacaoEFDPIS::RestaurarMemorias()
{
    // The order of the two steps sets the precedence: with the calls swapped, the operator's own
    // values would overwrite those of the company.
    TJanela::RestaurarMemorias();
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(Identificador, l);
    AplicarOpcoes(l);
}

void TExportacaoEFDPIS::GravarMemorias()
{
    TJanela::GravarMemorias();
    // Without ModuloDados the shared memo is left alone, and only the base class's storage is
    // written.
    if (ModuloDados)
        ModuloDados->GravarOpcoes(Identificador, TextoDasOpcoes());
}

void TExportacaoEFDPIS::Exportar()
{
    // Declared outside the block so that the result outlives the hourglass, which its destructor
    // removes before a message box waits for the operator. ModuloDados must be set by now, since
    // its connection is used without a test.
    TResultadoContribuicoes r;
    {
        // the run shows no progress: the hourglass until it ends
        TAmpulheta ampulheta;
        r = ExecutarExportacaoContribuicoes(ModuloDados->Empresa, Opcoes());
    }
    if (r.desfecho == TDesfechoContribuicoes::Gerado)
        MensagemInformacao(r.mensagem);
    else
        MensagemErro(r.mensagem);
}

void AbrirExportacaoEFDPIS(std::unique_ptr<TSolicitante> solicitante)
{
    // The window lives on the stack of this function, so its fields can still be read by Exportar
    // after it has closed.
    TExportacaoEFDPIS janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Exportar();
}

}
