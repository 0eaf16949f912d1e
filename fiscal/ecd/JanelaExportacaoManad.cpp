/*
 * Collects the options of the Manad export in a modal window and runs the export once that window
 * has closed accepted. The controls are the one store of the options: Opcoes reads them into a
 * structure for the check and for the run, while TextoDasOpcoes and AplicarOpcoes turn them into
 * "key=value" lines and back, so that they last between openings. Gerar checks and closes;
 * AbrirExportacaoManad then calls Executar on the closed window, whose controls still hold what
 * was typed.
 */
#include "fiscal/ecd/JanelaExportacaoManad.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"
#include "fiscal/ecd/JanelasAnteriores_p.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal::ecd {

TExportacaoManad::TExportacaoManad(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    using namespace janelas;
    setObjectName(QStringLiteral("ExportacaoManad"));
    setWindowTitle(QString::fromUtf8("Exportação Manad"));
    resize(390, 590);
    auto *coluna = new QVBoxLayout(this);
    // GrupoDoPeriodo creates the two date edits and fills in the pointers, so they can be named
    // only after this call.
    coluna->addWidget(GrupoDoPeriodo(this, edtDataInicial, edtDataFinal));
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    auto *dados = new QWidget(this);
    auto *fd = new QFormLayout(dados);
    fd->setContentsMargins(0, 0, 0, 0);
    edtContaCC = Linha(dados, "edtContaCC");
    ComRotulo(fd, QStringLiteral("Centros de custo:"), edtContaCC);
    edtINSS = Linha(dados, "edtINSS");
    ComRotulo(fd, QString::fromUtf8("Inscrição no INSS"), edtINSS);
    edtPISPASEP = Linha(dados, "edtPISPASEP");
    ComRotulo(fd, QString::fromUtf8("Inscrição no PIS/PASEP"), edtPISPASEP);
    coluna->addWidget(dados);

    auto *contador = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *fc = new QFormLayout(contador);
    edtContabilista = Linha(contador, "edtContabilista");
    cbxContabilista = Lista(contador, "cbxContabilista");
    // Typing a code selects its row in the list, and choosing a row writes its code back; a code
    // with no match shows the blank first row.
    ComRotulo(fc, QStringLiteral("Cadastro"), CodigoComLista(contador, edtContabilista, cbxContabilista));
    // The edit starts on 01/01/1900, its first day, which stands for a date not given.
    edtDataInicialContabilista = DataVazia(contador, "edtDataInicialContabilista");
    ComRotulo(fc, QString::fromUtf8("Início da prestação do serviço de contabilidade"), edtDataInicialContabilista);
    edtCRC = Linha(contador, "edtCRC");
    ComRotulo(fc, QString::fromUtf8("Inscrição no CRC"), edtCRC);
    coluna->addWidget(contador);

    auto *informatica = new QGroupBox(QString::fromUtf8("Dados do técnico/empresa responsável pela geração do arquivo digital"), this);
    auto *fi = new QFormLayout(informatica);
    edtInformatica = Linha(informatica, "edtInformatica");
    cbxInformatica = Lista(informatica, "cbxInformatica");
    ComRotulo(fi, QStringLiteral("Cadastro"), CodigoComLista(informatica, edtInformatica, cbxInformatica));
    edtDataInicialInformatica = DataVazia(informatica, "edtDataInicialInformatica");
    ComRotulo(fi, QString::fromUtf8("Início da prestação do serviço de informática"), edtDataInicialInformatica);
    coluna->addWidget(informatica);

    auto *finalidade = new QWidget(this);
    auto *ff = new QFormLayout(finalidade);
    ff->setContentsMargins(0, 0, 0, 0);
    cbxFinalidade = Lista(finalidade, "cbxFinalidade");
    // Editable, so the purpose may be one of the listed items or free text; currentText() gives
    // either one.
    cbxFinalidade->setEditable(true);
    cbxFinalidade->addItems(ItensDaFinalidadeManad());
    ComRotulo(ff, QStringLiteral("Finalidade do arquivo"), cbxFinalidade);
    coluna->addWidget(finalidade);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 0, QString::fromUtf8("Procurar modelo de relatório"));
    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    // The lists must have their rows before RestaurarMemorias sets the kept codes. Each code looks
    // up its row when its text changes, and on an empty list the lookup would find nothing and the
    // name would not show.
    janelas::ListasDeCadastros({cbxContabilista, cbxInformatica});
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    InicializarCustomizacao();
    // the options kept come back as the window opens
    RestaurarMemorias();
}

// The two registration lists are not read here: they only help to pick, and the code edits beside
// them hold the value. A date not filled in comes out as a null QDate, not as 01/01/1900.
TOpcoesManad TExportacaoManad::Opcoes() const
{
    using namespace janelas;
    TOpcoesManad o;
    o.DataIni = DataEscolhida(edtDataInicial);
    o.DataFim = DataEscolhida(edtDataFinal);
    o.Arquivo = edtNomedoArquivo->text();
    o.FiltroCC = edtContaCC->text();
    o.INSS = edtINSS->text();
    o.PISPASEP = edtPISPASEP->text();
    o.Contabilista = edtContabilista->text();
    o.CRC = edtCRC->text();
    o.InicioContabilista = DataEscolhida(edtDataInicialContabilista);
    o.Informatica = edtInformatica->text();
    o.InicioInformatica = DataEscolhida(edtDataInicialInformatica);
    o.Finalidade = cbxFinalidade->currentText();
    return o;
}

QStringList TExportacaoManad::TextoDasOpcoes() const
{
    // A date not filled in becomes an empty text, which the loop below leaves out, so the 1900 day
    // is not kept as if it had been chosen.
    const auto data = [](const QDateEdit *d) { return DataPreenchida(d) ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // These keys must match, letter for letter, the ones AplicarOpcoes looks up and the ones
    // ChavesDasOpcoesManad lists; a key missing from that list is not written even if it has a
    // value here.
    const QHash<QString, QString> v{
        {QStringLiteral("edtDataInicial->Date"), data(edtDataInicial)},
        {QStringLiteral("edtDataFinal->Date"), data(edtDataFinal)},
        {QStringLiteral("edtContaCC->Text"), edtContaCC->text()},
        {QStringLiteral("cbxFinalidade->Text"), cbxFinalidade->currentText()},
        {QStringLiteral("edtINSS->Text"), edtINSS->text()},
        {QStringLiteral("edtPISPASEP->Text"), edtPISPASEP->text()},
        {QStringLiteral("edtContabilista->Text"), edtContabilista->text()},
        {QStringLiteral("edtCRC->Text"), edtCRC->text()},
        {QStringLiteral("edtDataInicialContabilista->Date"), data(edtDataInicialContabilista)},
        {QStringLiteral("edtInformatica->Text"), edtInformatica->text()},
        {QStringLiteral("edtDataInicialInformatica->Date"), data(edtDataInicialInformatica)},
        {QStringLiteral("edtNomedoArquivo->Text"), edtNomedoArquivo->text()},
    };
    QStringList linhas;
    // The list of keys sets the order, since a QHash has none of its own. A start date of 5 March
    // 2011 gives the line "edtDataInicial->Date=05/03/2011".
    for (const QString &chave : ChavesDasOpcoesManad())
        if (const QString valor = v.value(chave); !valor.isEmpty())
            linhas << chave + u'=' + valor;
    return linhas;
}

// Takes the lines in any order. A key that is absent clears a text edit but leaves a date or the
// purpose as it was, so applying an empty list is not a full reset.
void TExportacaoManad::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // The cut is at the first "=", so a value may contain more of them: "edtContaCC->Text=1=2"
        // gives the value "1=2". A line without "=" or with nothing before it is skipped, and of
        // two lines with the same key the last one counts.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i), l.mid(i + 1));
    }
    // Only the first entry spells out the pair type, and the others are converted to it. A text
    // that does not give a valid date leaves the edit untouched.
    for (const auto &[nome, e] : {std::pair<const char *, QDateEdit *>{"edtDataInicial->Date", edtDataInicial},
                                  {"edtDataFinal->Date", edtDataFinal},
                                  {"edtDataInicialContabilista->Date", edtDataInicialContabilista},
                                  {"edtDataInicialInformatica->Date", edtDataInicialInformatica}})
        if (const QDate d = DataDasOpcoes(v.value(QString::fromLatin1(nome))); d.isValid())
            e->setDate(d);
    // Setting edtContabilista and edtInformatica also moves the lists beside them, through the
    // connection made by CodigoComLista.
    for (const auto &[nome, e] : {std::pair<const char *, QLineEdit *>{"edtContaCC->Text", edtContaCC},
                                  {"edtINSS->Text", edtINSS},
                                  {"edtPISPASEP->Text", edtPISPASEP},
                                  {"edtContabilista->Text", edtContabilista},
                                  {"edtCRC->Text", edtCRC},
                                  {"edtInformatica->Text", edtInformatica},
                                  {"edtNomedoArquivo->Text", edtNomedoArquivo}})
        e->setText(v.value(QString::fromLatin1(nome)));
    // a purpose typed by hand stays as typed
    if (const QString f = v.value(QStringLiteral("cbxFinalidade->Text")); !f.isEmpty())
        cbxFinalidade->setEditText(f);
}

// VerificarOpcoesManad answers with an empty text when the options will do, or else with the
// reason for refusing. Only the empty answer marks the window as accepted, which is what
// AbrirExportacaoManad waits for.
void TExportacaoManad::Gerar()
{
    janelas::FecharParaGerar(this, VerificarOpcoesManad(Opcoes()));
}

TResultadoECD TExportacaoManad::Executar()
{
    // The options are read once, before the run. The callback holds them by reference, so it must
    // not be kept beyond this call.
    const auto opcoes = Opcoes();
    return ExecutarNaEvolucao(windowTitle(), [&opcoes](TAcompanhamentoECD *a) { return ExecutarExportacaoManad(ModuloDados->EmpresaAdm, opcoes, a); });
}

// The constructor calls this after building the controls, because AplicarOpcoes writes to them
// without testing for null. Without ModuloDados the list stays empty, so the text edits end up
// blank.
void TExportacaoManad::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(QStringLiteral("ExportacaoManad"), l);
    AplicarOpcoes(l);
}

// Must use the same "ExportacaoManad" identifier as RestaurarMemorias, or the options kept would
// not be found at the next opening.
void TExportacaoManad::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (ModuloDados)
        ModuloDados->GravarOpcoes(QStringLiteral("ExportacaoManad"), TextoDasOpcoes());
}

void AbrirExportacaoManad(std::unique_ptr<TSolicitante> solicitante)
{
    // The window lives on the stack until this function returns, so its controls can still be read
    // by Executar after the modal loop has ended.
    TExportacaoManad janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}
