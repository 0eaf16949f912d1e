/*
 * Lets the user fill in the options of one export, stores them when the data module is present,
 * and carries the export out. The Exportar button only closes the window as accepted;
 * AbrirExportacaoTaf then calls Executar on the closed window. Opcoes reads the fields into the
 * structure the run takes, while TextoDasOpcoes and AplicarOpcoes turn the same fields into
 * name=value lines and back for GravarMemorias and RestaurarMemorias. Executar checks the options
 * first, then runs the export with callbacks that feed a progress window and allow for that window
 * having been destroyed.
 */
#include "Reinf/taf/JanelaExportacaoTaf.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace reinf::taf {

namespace {

// Serves as object name and as the key for reading and writing the options; if the two uses drift
// apart, stored options are no longer found.
const QString Identificador = QStringLiteral("ExportacaoTaf");

}

TExportacaoTaf::TExportacaoTaf(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(Identificador);
    setWindowTitle(QString::fromUtf8("Exportação para o Taf - Totvs"));
    setFixedSize(370, 470);
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    grade->addWidget(fiscal::GrupoDoPeriodo(this, edtDataIni, edtDataFim), linha++, 0, 1, 2);

    // F2 in a code opens the shared lookup of its table; the row chosen writes its code
    auto *filial = new TEdicao(this);
    filial->setObjectName(QStringLiteral("edtFilial"));
    filial->setMaxLength(3);
    filial->setMaximumWidth(60);
    filial->MenuLookup = QStringLiteral("TabelaFilialConsulta");
    filial->LinkField = QStringLiteral("FILIAL");
    edtFilial = filial;
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    auto *lmatriz = new QLabel(QStringLiteral("Matriz"), this);
    lmatriz->setBuddy(edtFilial);
    grade->addWidget(lmatriz, linha++, 0, 1, 2);
    grade->addWidget(edtFilial, linha, 0);
    // The row grows only with the second widget, so code and combo share one: the period takes row
    // 0, the label row 1 and these two row 2.
    grade->addWidget(cbxFilial, linha++, 1);

    auto *origem = new QGroupBox(QStringLiteral("Origem"), this);
    auto *lo = new QVBoxLayout(origem);
    cbxProduto = new QCheckBox(QStringLiteral("Notas de Produto"), origem);
    cbxProduto->setObjectName(QStringLiteral("cbxProduto"));
    cbxServico = new QCheckBox(QString::fromUtf8("Notas de Serviço"), origem);
    cbxServico->setObjectName(QStringLiteral("cbxServico"));
    lo->addWidget(cbxProduto);
    lo->addWidget(cbxServico);
    grade->addWidget(origem, linha++, 0, 1, 2);

    auto *contador = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *lc = new QGridLayout(contador);
    int lin = 0;
    // Adds one registry lookup: a label row, then the code with its search box beside it. The
    // pointers come by reference, so the call fills the members themselves, and numero has to be
    // set before the label and LigarPesquisaDeCadastro use it. Each call takes two rows of lin:
    // the first 0 and 1, the second 2 and 3, then the CRC 4 and 5, the contact 6 and 7.
    const auto pessoa = [&](QLineEdit *&numero, QComboBox *&pesquisa, const char *nome, const char *nomeDaPesquisa, const QString &rotulo) {
        auto *codigo = new TEdicao(contador);
        codigo->setObjectName(QString::fromLatin1(nome));
        codigo->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        codigo->LinkField = QStringLiteral("NUMCAD");
        numero = codigo;
        auto *l = new QLabel(rotulo, contador);
        l->setBuddy(numero);
        pesquisa = fiscal::LigarPesquisaDeCadastro(this, numero, QString::fromLatin1(nomeDaPesquisa));
        lc->addWidget(l, lin++, 0, 1, 2);
        lc->addWidget(numero, lin, 0);
        lc->addWidget(pesquisa, lin++, 1);
    };
    pessoa(edtContabilista, cbxContabilista, "edtContabilista", "cbxContabilista", QStringLiteral("Cadastro do contador"));
    pessoa(edtContabilidade, cbxContabilidade, "edtContabilidade", "cbxContabilidade", QStringLiteral("Cadastro da contabilidade"));
    edtCRC = new QLineEdit(contador);
    edtCRC->setObjectName(QStringLiteral("edtCRC"));
    auto *lcrc = new QLabel(QString::fromUtf8("Inscrição no CRC"), contador);
    lcrc->setBuddy(edtCRC);
    lc->addWidget(lcrc, lin++, 0, 1, 2);
    lc->addWidget(edtCRC, lin++, 0);
    pessoa(edtContato, cbxContato, "edtContato", "cbxContato", QStringLiteral("Contato da empresa para o REINF"));
    grade->addWidget(contador, linha++, 0, 1, 2);

    // a file to be written: its folder must exist, the file need not
    edtNomedoArquivo = fiscal::LinhaDoArquivoAGerar(this, grade, linha, QString::fromUtf8("Procurar modelo de relatório"),
                                                    QStringLiteral("Arquivos texto (*.txt);;Todos os arquivos (*)"));
    linha += 2;

    std::tie(btnExportar, Button2) = fiscal::BotoesDaJanela(this, coluna, QStringLiteral("Exportar"), QStringLiteral("btnExportar"), QStringLiteral("Button2"));
    fiscal::PreencherFiliais(this, edtFilial, cbxFilial);
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        // Set before closing, because AbrirExportacaoTaf starts the run on Accepted alone.
        ui::setModalResult(this, QDialog::Accepted);
        close();
    });
    InicializarCustomizacao();
}

OpcoesTaf TExportacaoTaf::Opcoes() const
{
    OpcoesTaf o;
    // A date not filled in becomes an invalid QDate, so whoever receives the options has to test
    // isValid.
    o.DataIni = fiscal::DataPreenchida(edtDataIni) ? edtDataIni->date() : QDate();
    o.DataFim = fiscal::DataPreenchida(edtDataFim) ? edtDataFim->date() : QDate();
    o.Matriz = edtFilial->text();
    o.Contato = edtContato->text();
    o.Contador = edtContabilista->text();
    o.Contabilidade = edtContabilidade->text();
    o.CRC = edtCRC->text();
    o.Arquivo = edtNomedoArquivo->text();
    o.Produtos = cbxProduto->isChecked();
    o.Servicos = cbxServico->isChecked();
    return o;
}

// The names before the equals sign are the ones AplicarOpcoes looks up: change one here and it
// must change there, and lines stored under the old name are no longer found. For 5 March 2024 the
// first line reads edtDataIni->Date=05/03/2024.
QStringList TExportacaoTaf::TextoDasOpcoes() const
{
    // an empty date is kept empty: a stored midnight would come back as a date
    const auto data = [](const QDateEdit *d) { return fiscal::DataPreenchida(d) ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    const auto marca = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("true") : QStringLiteral("false"); };
    return {QStringLiteral("edtDataIni->Date=") + data(edtDataIni),
            QStringLiteral("edtDataFim->Date=") + data(edtDataFim),
            QStringLiteral("edtFilial->Text=") + edtFilial->text(),
            QStringLiteral("edtContabilista->Text=") + edtContabilista->text(),
            QStringLiteral("edtContabilidade->Text=") + edtContabilidade->text(),
            QStringLiteral("edtContato->Text=") + edtContato->text(),
            QStringLiteral("edtCRC->Text=") + edtCRC->text(),
            QStringLiteral("edtNomedoArquivo->Text=") + edtNomedoArquivo->text(),
            QStringLiteral("cbxProduto->Checked=") + marca(cbxProduto),
            QStringLiteral("cbxServico->Checked=") + marca(cbxServico)};
}

// Lines are gathered by name first, so their order does not matter, unknown names are ignored and
// of two lines with one name the last counts.
void TExportacaoTaf::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // Splits at the first equals sign, so a value may hold more of them: edtCRC->Text=A=B
        // gives A=B. A line without the sign yields -1, one starting with it yields 0, and both
        // are dropped.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i).toLower(), l.mid(i + 1));
    }
    const auto valor = [&v](const char *nome) { return v.value(QString::fromLatin1(nome).toLower()); };
    for (const auto &[nome, e] : {std::pair{"edtDataIni->Date", edtDataIni}, std::pair{"edtDataFim->Date", edtDataFim}})
        if (const QDate d = fiscal::DataDasOpcoes(valor(nome)); d.isValid())
            e->setDate(d);
    for (const auto &[nome, c] : {std::pair{"cbxServico->Checked", cbxServico}, std::pair{"cbxProduto->Checked", cbxProduto}})
        if (valor(nome).compare(u"true", Qt::CaseInsensitive) == 0)
            c->setChecked(true);
    edtFilial->setText(valor("edtFilial->Text"));
    edtContabilista->setText(valor("edtContabilista->Text"));
    edtContabilidade->setText(valor("edtContabilidade->Text"));
    edtContato->setText(valor("edtContato->Text"));
    edtCRC->setText(valor("edtCRC->Text"));
    edtNomedoArquivo->setText(valor("edtNomedoArquivo->Text"));
}

void TExportacaoTaf::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(Identificador, l);
    // Also reached without ModuloDados; the empty list then clears the text fields and leaves
    // dates and boxes alone.
    AplicarOpcoes(l);
    // Fixed again after the base class has restored its own state, so the window ends at this size
    // whatever that step did.
    setFixedSize(370, 470);
}

void TExportacaoTaf::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (ModuloDados)
        ModuloDados->GravarOpcoes(Identificador, TextoDasOpcoes());
}

ResultadoTaf TExportacaoTaf::Executar()
{
    TAmpulheta ampulheta;
    const OpcoesTaf o = Opcoes();
    if (const QString recusa = RecusaDaExportacaoTaf(ModuloDados->EmpresaAdm, o); !recusa.isEmpty()) {
        MensagemErro(recusa);
        ResultadoTaf r;
        r.mensagem = recusa;
        return r;
    }
    // No parent owns this window. QPointer turns null once the window is deleted, so the code
    // after Iniciar tests it before using it again.
    QPointer<TEvolucaoComLista> evolucao = new TEvolucaoComLista(nullptr);
    evolucao->setWindowTitle(windowTitle());
    evolucao->Iniciar();
    // the run's phases and steps on the progress window; its cancel raises EAbort from AvancarItem
    struct Progresso : ProgressoTaf {
        QPointer<TEvolucaoComLista> &e;
        explicit Progresso(QPointer<TEvolucaoComLista> &janela) : e(janela) {}
        void Fase(const QString &texto) override { if (e) e->DefinirFase(texto); }
        void Passo(int percentual) override { if (e) e->DefinirPasso(percentual); }
        void Avancar() override { if (e) e->Avancar(); }
        void Preparar(int percentual, int quantidade, int intervalo) override { if (e) e->Preparar(percentual, quantidade, intervalo); }
        void AvancarItem() override { if (e) e->AvancarItem(); }
    } progresso(evolucao);
    // the occurrences are listed before the question, which they lead to
    const ResultadoTaf r = ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, o, [&evolucao](const QString &pergunta) {
        if (evolucao) {
            evolucao->Terminar(true);
            evolucao->DefinirFase(QString::fromUtf8("Erros na validação."));
        }
        // Only rpSim returns true to the run; any other answer counts as a no.
        return Perguntar(pergunta, pbSimNao | pbSegundoBotaoPadrao) == rpSim;
    }, [&evolucao](const QString &ocorrencia) {
        if (evolucao)
            evolucao->AdicionarOcorrencia(ocorrencia);
    }, &progresso);
    // A cancelled run leaves here, with no swaps listed and no message box; the caller learns of
    // it from desfecho.
    if (r.desfecho == DesfechoTaf::Cancelado) {
        if (evolucao)
            evolucao->Terminar(false);
        return r;
    }
    if (evolucao) {
        // Swaps are added before Acumulando is read, so its answer is taken with them in the list.
        // The value goes in last, as a %2 inside it would otherwise be replaced by a later arg.
        for (const TrocaDeSeparador &t : r.trocas)
            evolucao->AdicionarOcorrencia(QString::fromUtf8("Registro %1, campo %2: \"|\" gravado como \"/\" em \"%3\"").arg(t.registro).arg(t.campo).arg(t.valor));
        // a list stays open with its outcome; without one the window closes and the outcome is said
        const bool comLista = r.desfecho != DesfechoTaf::Falhou && evolucao->Acumulando();
        // The question callback may already have ended the window, hence the test before ending it
        // here.
        if (!evolucao->Terminado)
            evolucao->Terminar(comLista);
        if (comLista)
            evolucao->DefinirFase(r.mensagem);
        else if (evolucao->isVisible())
            evolucao->close();
    }
    // Does not depend on the list: a generated file is announced in a box even when the progress
    // window stays open with the same text.
    if (r.desfecho == DesfechoTaf::Falhou)
        MensagemErro(r.mensagem);
    else if (r.desfecho == DesfechoTaf::Gerado)
        MensagemInformacao(r.mensagem);
    return r;
}

void AbrirExportacaoTaf(std::unique_ptr<TSolicitante> solicitante)
{
    // A local object, so its fields can still be read by Executar after the modal loop has ended.
    TExportacaoTaf janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}
