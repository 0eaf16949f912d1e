/*
 * Builds one window for both FCONT generations, reads it into a TOpcoesFCONT and converts its
 * controls to and from name=value lines. The generation given to the constructor is kept in
 * geracao_ and selects the title, the extra start indicator, the memo's identifier and the list of
 * keys. The choice between annual and quarterly decides how many of the four value rows can be
 * edited. The opening functions end in AbrirFCONT, which shows the window modally and, when it was
 * accepted, calls Executar while the window still exists.
 */
#include "fiscal/ecd/JanelaExportacaoFCONT.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/ecd/JanelasAnteriores_p.h"
#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fiscal::ecd {

TExportacaoFCONT::TExportacaoFCONT(TGeracaoDoFCONT geracao, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), geracao_(geracao)
{
    using namespace janelas;
    const bool primeira = geracao_ == TGeracaoDoFCONT::Primeira;
    // The identifier depends on the generation, and the memo methods ask for it in the same way,
    // so geracao_ must be set before this line; the initialiser list does that.
    setObjectName(IdentificadorDasOpcoesFCONT(geracao_));
    setWindowTitle(primeira ? QString::fromUtf8("Exportação FCONT") : QString::fromUtf8("Exportação FCONT 2010"));
    resize(749, primeira ? 550 : 558);
    auto *coluna = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    coluna->addLayout(topo);
    auto *esquerda = new QVBoxLayout;
    topo->addLayout(esquerda, 1);
    esquerda->addWidget(GrupoDoPeriodo(this, edtDataInicial, edtDataFinal));
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    auto *livro = new QWidget(this);
    auto *fl = new QFormLayout(livro);
    fl->setContentsMargins(0, 0, 0, 0);
    edtContaCC = Linha(livro, "edtContaCC");
    ComRotulo(fl, QStringLiteral("Centros de custo:"), edtContaCC);
    edtFinalidade = Linha(livro, "edtFinalidade");
    ComRotulo(fl, QStringLiteral("Finalidade:"), edtFinalidade);
    edtOrdem = new QSpinBox(livro);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    // The range also bounds what AplicarOpcoes restores: setValue turns a kept 1000000 into
    // 999999, and a negative number into 0.
    edtOrdem->setRange(0, 999999);
    ComRotulo(fl, QStringLiteral("Ordem:"), edtOrdem);
    edtArquivamento = DataVazia(livro, "edtArquivamento");
    ComRotulo(fl, QStringLiteral("Arquivamento:"), edtArquivamento);
    edtNIRE = Linha(livro, "edtNIRE");
    ComRotulo(fl, QStringLiteral("NIRE:"), edtNIRE);
    cbxSituacao = Lista(livro, "cbxSituacao");
    cbxSituacao->addItems(ItensDaSituacaoEspecial());
    ComRotulo(fl, QString::fromUtf8("Situação especial"), cbxSituacao);
    // The start indicator exists only in the first generation. The later methods test the pointer
    // cbxInicio rather than the generation, so it has to stay null in the other one.
    if (primeira) {
        cbxInicio = Lista(livro, "cbxInicio");
        cbxInicio->addItems(ItensDoInicioFCONT());
        ComRotulo(fl, QString::fromUtf8("Indicador de início"), cbxInicio);
    }
    esquerda->addWidget(livro);

    auto *direita = new QVBoxLayout;
    topo->addLayout(direita, 1);
    auto *contabilista = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *fc = new QFormLayout(contabilista);
    edtContabilista = Linha(contabilista, "edtContabilista");
    cbxContabilista = Lista(contabilista, "cbxContabilista");
    ComRotulo(fc, QStringLiteral("Cadastro"), CodigoComLista(contabilista, edtContabilista, cbxContabilista));
    edtCRC = Linha(contabilista, "edtCRC");
    ComRotulo(fc, QString::fromUtf8("Inscrição no CRC"), edtCRC);
    direita->addWidget(contabilista);
    auto *responsavel = new QGroupBox(QString::fromUtf8("Responsável Legal"), this);
    auto *fr = new QFormLayout(responsavel);
    edtResponsavel = Linha(responsavel, "edtResponsavel");
    cbxResponsavel = Lista(responsavel, "cbxResponsavel");
    ComRotulo(fr, QStringLiteral("Cadastro"), CodigoComLista(responsavel, edtResponsavel, cbxResponsavel));
    edtTipo = Linha(responsavel, "edtTipo");
    cbxTipo = Lista(responsavel, "cbxTipo");
    cbxTipo->addItem(QString(), QString());
    // Both FCONT generations offer the qualifications of the accounting book's Anterior
    // generation.
    for (const TQualificacaoECD &q : QualificacoesECD(TGeracaoDoLivro::Anterior))
        cbxTipo->addItem(QString::fromUtf8(q.Descricao), QString::number(q.Tipo));
    ComRotulo(fr, QStringLiteral("Tipo"), CodigoComLista(responsavel, edtTipo, cbxTipo));
    direita->addWidget(responsavel);

    auto *apuracao = new QGroupBox(QString::fromUtf8("Período de Apuração"), this);
    auto *fa = new QHBoxLayout(apuracao);
    rdgApuracaoAnual = new QRadioButton(QStringLiteral("Anual"), apuracao);
    rdgApuracaoAnual->setObjectName(QStringLiteral("rdgApuracaoAnual"));
    rdgApuracaoTrimestral = new QRadioButton(QStringLiteral("Trimestral"), apuracao);
    rdgApuracaoTrimestral->setObjectName(QStringLiteral("rdgApuracaoTrimestral"));
    // The group makes the two buttons exclusive and gives one signal for both. The ids 0 and 1 are
    // the same numbers that IndiceDaApuracao returns for these buttons.
    auto *grupo = new QButtonGroup(apuracao);
    grupo->addButton(rdgApuracaoAnual, 0);
    grupo->addButton(rdgApuracaoTrimestral, 1);
    fa->addWidget(rdgApuracaoAnual);
    fa->addWidget(rdgApuracaoTrimestral);
    coluna->addWidget(apuracao);

    auto *blocoM = new QGridLayout;
    coluna->addLayout(blocoM);
    const QStringList titulos{QString::fromUtf8("Tipo da escrituração"), QString::fromUtf8("Número do recibo anterior"),
                              QString::fromUtf8("Lucro (Prejuízo) contábil"), QStringLiteral("Indicador")};
    // Row 0 holds the headings, shifted by one because column 0 belongs to the row labels.
    for (int c = 0; c < titulos.size(); ++c)
        blocoM->addWidget(new QLabel(titulos.at(c), this), 0, c + 1);
    // The arrays count from 0, while the grid rows, object names and memo keys count from 1. For i
    // = 2 the controls go to grid row 3 and are named edtEscrituracao3, edtRecibo3, edtResultado3
    // and edtIndicador3.
    for (int i = 0; i < 4; ++i) {
        auto *rotulo = new QLabel(QString::fromUtf8(primeira ? "%1º Trimestre:" : "%1º Trmestre:").arg(i + 1), this);
        // Only the first label is kept in a field, because AjustarApuracao rewrites it when the
        // choice changes. The other three keep their text.
        if (i == 0) {
            lblAnualTrimestral = rotulo;
            lblAnualTrimestral->setObjectName(QStringLiteral("lblAnualTrimestral"));
        }
        blocoM->addWidget(rotulo, i + 1, 0);
        const QByteArray n = QByteArray::number(i + 1);
        // The name is joined in a temporary that ends with the statement, so the pointer handed to
        // Lista is valid only during the call. The same holds for the three controls below.
        edtEscrituracao[size_t(i)] = Lista(this, ("edtEscrituracao" + n).constData());
        edtEscrituracao[size_t(i)]->addItems(ItensDaEscrituracaoFCONT());
        edtRecibo[size_t(i)] = Linha(this, ("edtRecibo" + n).constData());
        edtResultado[size_t(i)] = EdicaoDeValor(this, ("edtResultado" + n).constData());
        edtIndicador[size_t(i)] = Lista(this, ("edtIndicador" + n).constData());
        edtIndicador[size_t(i)]->addItems(ItensDoIndicadorFCONT());
        blocoM->addWidget(edtEscrituracao[size_t(i)], i + 1, 1);
        blocoM->addWidget(edtRecibo[size_t(i)], i + 1, 2);
        blocoM->addWidget(edtResultado[size_t(i)], i + 1, 3);
        blocoM->addWidget(edtIndicador[size_t(i)], i + 1, 4);
        rotulo->setBuddy(edtEscrituracao[size_t(i)]);
    }

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 0, QString::fromUtf8("Procurar modelo de relatório"));
    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    ListasDeCadastros({cbxContabilista, cbxResponsavel});
    // Changing the choice emits the signal twice, once for the button going off and once for the
    // one going on. Acting only on the second adjusts the rows once, when the buttons already show
    // the new choice.
    connect(grupo, &QButtonGroup::idToggled, this, [this](int, bool ligado) {
        if (ligado)
            AjustarApuracao();
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    // nothing kept reads as "Anual"
    rdgApuracaoAnual->setChecked(true);
    // This has to come after the loop that creates the rows, since it writes to the first label
    // and to the controls of rows 2 to 4.
    AjustarApuracao();
    InicializarCustomizacao();
    // the options kept come back as the window opens
    RestaurarMemorias();
}

// Gives 0 for annual, 1 for quarterly and -1 when neither button is on. Callers treat -1 in their
// own way: AjustarApuracao and Opcoes take it as quarterly, while a kept "-1" is restored as
// annual.
int TExportacaoFCONT::IndiceDaApuracao() const
{
    return rdgApuracaoAnual->isChecked() ? 0 : rdgApuracaoTrimestral->isChecked() ? 1 : -1;
}

// In an annual period the first row stands for the whole year and the other three are disabled.
// Their contents are not cleared, so they reappear when the user goes back to quarterly, and
// Opcoes and TextoDasOpcoes still read them. The method only derives states from the current
// choice, so it can be called any number of times.
void TExportacaoFCONT::AjustarApuracao()
{
    const bool anual = IndiceDaApuracao() == 0;
    lblAnualTrimestral->setText(anual ? QStringLiteral("Anual:") : QString::fromUtf8("1º Trimestre:"));
    // Starts at the second row, because the first is in use under both choices.
    for (int i = 1; i < 4; ++i)
        for (QWidget *w : std::initializer_list<QWidget *>{edtEscrituracao[size_t(i)], edtRecibo[size_t(i)], edtResultado[size_t(i)], edtIndicador[size_t(i)]})
            w->setEnabled(!anual);
}

TOpcoesFCONT TExportacaoFCONT::Opcoes() const
{
    using namespace janelas;
    TOpcoesFCONT o;
    o.Geracao = geracao_;
    o.DataIni = DataEscolhida(edtDataInicial);
    o.DataFim = DataEscolhida(edtDataFinal);
    o.Arquivo = edtNomedoArquivo->text();
    o.FiltroCC = edtContaCC->text();
    o.Natureza = edtFinalidade->text();
    o.NIRE = edtNIRE->text();
    o.Ordem = edtOrdem->value();
    o.Arquivamento = DataEscolhida(edtArquivamento);
    o.Contabilista = edtContabilista->text();
    o.CRC = edtCRC->text();
    o.Responsavel = edtResponsavel->text();
    o.Tipo = edtTipo->text().trimmed();
    o.DescTipo = cbxTipo->currentText();
    o.Situacao = CodigoDoItem(cbxSituacao->currentText());
    // Only the first character of the chosen entry is passed on. Without the control, Inicio keeps
    // the value a new TOpcoesFCONT has.
    if (cbxInicio)
        o.Inicio = cbxInicio->currentText().left(1);
    // no choice is quarterly, as an index other than 0
    o.Apuracao = IndiceDaApuracao() == 0 ? 0 : 1;
    // All four rows are copied, even when the period is annual, so a reader of Linhas has to look
    // at Apuracao to know which of them count. The amounts go on as typed text and are not
    // converted here.
    for (size_t i = 0; i < 4; ++i)
        o.Linhas[i] = {edtEscrituracao[i]->currentText(), edtRecibo[i]->text(), edtResultado[i]->text(), edtIndicador[i]->currentText()};
    return o;
}

// Each key must be spelled alike here, in ChavesDasOpcoesFCONT and in AplicarOpcoes. The key of
// the period has a dot, "rdgApuracao.ItemIndex", where the others have an arrow. A key that
// differs raises no error: its value is just not kept or not restored.
QStringList TExportacaoFCONT::TextoDasOpcoes() const
{
    const auto data = [](const QDateEdit *d) { return DataPreenchida(d) ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QHash<QString, QString> v{
        {QStringLiteral("edtDataInicial->Date"), data(edtDataInicial)},
        {QStringLiteral("edtDataFinal->Date"), data(edtDataFinal)},
        {QStringLiteral("edtContaCC->Text"), edtContaCC->text()},
        {QStringLiteral("edtFinalidade->Text"), edtFinalidade->text()},
        {QStringLiteral("edtOrdem->Text"), QString::number(edtOrdem->value())},
        {QStringLiteral("edtArquivamento->Date"), data(edtArquivamento)},
        {QStringLiteral("edtNIRE->Text"), edtNIRE->text()},
        {QStringLiteral("edtContabilista->Text"), edtContabilista->text()},
        {QStringLiteral("edtCRC->Text"), edtCRC->text()},
        {QStringLiteral("edtResponsavel->Text"), edtResponsavel->text()},
        {QStringLiteral("edtTipo->Text"), edtTipo->text()},
        {QStringLiteral("edtNomedoArquivo->Text"), edtNomedoArquivo->text()},
        {QStringLiteral("rdgApuracao.ItemIndex"), QString::number(IndiceDaApuracao())},
        {QStringLiteral("cbxSituacao->Text"), cbxSituacao->currentText()},
    };
    // The start indicator is kept by position, unlike the situation, which is kept by its text.
    // Reordering the items of ItensDoInicioFCONT would change what a kept number means.
    if (cbxInicio)
        v.insert(QStringLiteral("cbxInicio->ItemIndex"), QString::number(cbxInicio->currentIndex()));
    for (int i = 0; i < 4; ++i) {
        v.insert(QStringLiteral("edtEscrituracao%1->Text").arg(i + 1), edtEscrituracao[size_t(i)]->currentText());
        v.insert(QStringLiteral("edtRecibo%1->Text").arg(i + 1), edtRecibo[size_t(i)]->text());
        v.insert(QStringLiteral("edtResultado%1->Text").arg(i + 1), edtResultado[size_t(i)]->text());
        v.insert(QStringLiteral("edtIndicador%1->Text").arg(i + 1), edtIndicador[size_t(i)]->currentText());
    }
    QStringList linhas;
    // The key table sets the order of the lines and which values are kept at all. Empty values are
    // left out, which loses nothing for the text fields, as AplicarOpcoes empties a field whose
    // line is missing.
    for (const QString &chave : ChavesDasOpcoesFCONT(geracao_))
        if (const QString valor = v.value(chave); !valor.isEmpty())
            linhas << chave + u'=' + valor;
    return linhas;
}

// An empty list is valid input and acts as a reset: empty texts, order 0, annual period and the
// first start indicator. The dates and the lists chosen by text stay as they are.
void TExportacaoFCONT::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        const qsizetype i = l.indexOf(u'=');
        // A position of 0 means an empty key and -1 means no sign at all; both lines are dropped.
        // Later equals signs stay in the value.
        if (i > 0)
            v.insert(l.left(i), l.mid(i + 1));
    }
    const auto valor = [&v](const QString &nome) { return v.value(nome); };
    // Selects an entry only when its text is in the list, so an unknown or missing text does not
    // blank the current choice.
    const auto escolher = [](QComboBox *c, const QString &texto) {
        if (const int i = c->findText(texto); i >= 0)
            c->setCurrentIndex(i);
    };
    for (const auto &[nome, e] : {std::pair<const char *, QDateEdit *>{"edtDataInicial->Date", edtDataInicial},
                                  {"edtDataFinal->Date", edtDataFinal},
                                  {"edtArquivamento->Date", edtArquivamento}})
        if (const QDate d = DataDasOpcoes(valor(QString::fromLatin1(nome))); d.isValid())
            e->setDate(d);
    for (const auto &[nome, e] : {std::pair<const char *, QLineEdit *>{"edtContaCC->Text", edtContaCC},
                                  {"edtFinalidade->Text", edtFinalidade},
                                  {"edtNIRE->Text", edtNIRE},
                                  {"edtContabilista->Text", edtContabilista},
                                  {"edtCRC->Text", edtCRC},
                                  {"edtResponsavel->Text", edtResponsavel},
                                  {"edtTipo->Text", edtTipo},
                                  {"edtNomedoArquivo->Text", edtNomedoArquivo}})
        e->setText(valor(QString::fromLatin1(nome)));
    edtOrdem->setValue(valor(QStringLiteral("edtOrdem->Text")).toInt());
    // an absent or unreadable index is "Anual"
    (valor(QStringLiteral("rdgApuracao.ItemIndex")).toInt() == 1 ? rdgApuracaoTrimestral : rdgApuracaoAnual)->setChecked(true);
    escolher(cbxSituacao, valor(QStringLiteral("cbxSituacao->Text")));
    if (cbxInicio) {
        // A missing index reads as 0, and one outside the list, such as -1, falls back to the
        // first entry.
        const int i = valor(QStringLiteral("cbxInicio->ItemIndex")).toInt();
        cbxInicio->setCurrentIndex(i >= 0 && i < cbxInicio->count() ? i : 0);
    }
    for (int i = 0; i < 4; ++i) {
        escolher(edtEscrituracao[size_t(i)], valor(QStringLiteral("edtEscrituracao%1->Text").arg(i + 1)));
        edtRecibo[size_t(i)]->setText(valor(QStringLiteral("edtRecibo%1->Text").arg(i + 1)));
        janelas::MostrarValor(edtResultado[size_t(i)], valor(QStringLiteral("edtResultado%1->Text").arg(i + 1)));
        escolher(edtIndicador[size_t(i)], valor(QStringLiteral("edtIndicador%1->Text").arg(i + 1)));
    }
    // Restoring the choice that is already on emits no signal, so the rows are adjusted here in
    // any case.
    AjustarApuracao();
}

// The options are checked while the controls still hold them, and the result decides how the
// helper closes the window. AbrirFCONT starts the run afterwards.
void TExportacaoFCONT::Gerar()
{
    janelas::FecharParaGerar(this, VerificarOpcoesFCONT(Opcoes()));
}

TResultadoECD TExportacaoFCONT::Executar()
{
    // The lambda holds this copy by reference, which works because the copy lives until
    // ExecutarNaEvolucao has returned the result. ModuloDados must be set by the time the lambda
    // runs.
    const auto opcoes = Opcoes();
    return ExecutarNaEvolucao(windowTitle(), [&opcoes](TAcompanhamentoECD *a) { return ExecutarExportacaoFCONT(ModuloDados->EmpresaAdm, opcoes, a); });
}

void TExportacaoFCONT::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(IdentificadorDasOpcoesFCONT(geracao_), l);
    // Called even when nothing was read, so the defaults that AplicarOpcoes gives to missing keys
    // also apply on first use.
    AplicarOpcoes(l);
}

// Writes under the identifier that RestaurarMemorias reads. Without ModuloDados only the base
// class keeps its part.
void TExportacaoFCONT::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (ModuloDados)
        ModuloDados->GravarOpcoes(IdentificadorDasOpcoesFCONT(geracao_), TextoDasOpcoes());
}

namespace {

// The common path of the two opening functions below. The requester is moved into the window, so
// the caller's pointer is empty afterwards, and the window is destroyed when the function returns,
// after the run.
void AbrirFCONT(TGeracaoDoFCONT geracao, std::unique_ptr<TSolicitante> solicitante)
{
    TExportacaoFCONT janela(geracao, ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}

void AbrirExportacaoECDFCONT(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirFCONT(TGeracaoDoFCONT::Primeira, std::move(solicitante));
}

void AbrirExportacaoECDFCONT2010(std::unique_ptr<TSolicitante> solicitante)
{
    AbrirFCONT(TGeracaoDoFCONT::De2010, std::move(solicitante));
}

}
