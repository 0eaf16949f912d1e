/*
 * Lets the operator choose the options of an EFD export, remembers them between uses and starts
 * the run. The constructor builds the fields; Opcoes turns them into the TOpcoesEFD the run takes,
 * while TextoDasOpcoes and AplicarOpcoes carry them to and from "name=value" lines.
 * AbrirExportacaoEFD shows the window and, once it is accepted, calls Exportar, which checks the
 * options, opens a progress window and hands both to ExecutarExportacaoEFD. Progress, occurrences
 * and the final message come back to that window, which may disappear midway, so it is held
 * through guarded pointers.
 */
#include "fiscal/efd/JanelaExportacaoEFD.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace fiscal::efd {

namespace {

// The progress window as the run reports to it.
class TAcompanhamentoNaEvolucao : public TAcompanhamentoEFD {
public:
    explicit TAcompanhamentoNaEvolucao(TEvolucaoComLista *e) : e_(e) {}
    void Fase(const QString &t) override
    {
        if (e_)
            e_->DefinirFase(t);
    }
    void Preparar(int percentual, int quantidade) override
    {
        if (e_)
            e_->Preparar(percentual, quantidade, 100);
    }
    void Item() override
    {
        if (e_)
            e_->AvancarItem();
    }

private:
    // Turns null by itself when the progress window is destroyed, so each override tests it first
    // and the run carries on without showing progress.
    QPointer<TEvolucaoComLista> e_;
};

}

// Lays the fields out in a two-column grid, with linha as the next free row. Blocks must be added
// in screen order, because each one moves that counter on.
TExportacaoEFD::TExportacaoEFD(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ExportacaoEFD"));
    setWindowTitle(QString::fromUtf8("Exportação para o EFD"));
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    // Gives a label a whole row and moves to the next, so the field goes below it: the period
    // takes row 0, the "Filial" label row 1 and its fields row 2. The target must already exist,
    // since it becomes the label's buddy.
    const auto rotulo = [&](const QString &texto, QWidget *alvo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(alvo);
        grade->addWidget(l, linha++, 0, 1, 2);
    };
    QGroupBox *periodo = fiscal::GrupoDoPeriodo(this, edtDataIni, edtDataFim);
    grade->addWidget(periodo, linha++, 0, 1, 2);

    CamposDeFilial(this, edtFilial, cbxFilial);
    rotulo(QStringLiteral("Filial"), edtFilial);
    // linha is not advanced here because the list beside it shares the row; the next statement
    // advances it.
    grade->addWidget(edtFilial, linha, 0);
    grade->addWidget(cbxFilial, linha++, 1);

    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    cbxFinalidade->addItems({QStringLiteral("0 - Remessa do arquivo original"), QStringLiteral("1 - Remessa do arquivo substituto")});
    rotulo(QStringLiteral("Finalidade:"), cbxFinalidade);
    grade->addWidget(cbxFinalidade, linha++, 0, 1, 2);

    auto *contador = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *lc = new QGridLayout(contador);
    // the accountant's number, with the registrations' lookup window and its name's list
    auto *contabilista = new TEdicao(contador);
    contabilista->setObjectName(QStringLiteral("edtContabilista"));
    contabilista->MenuLookup = QStringLiteral("CadastroGeralConsulta");
    contabilista->LinkField = QStringLiteral("NUMCAD");
    edtContabilista = contabilista;
    cbxContabilista = LigarPesquisaDeCadastro(this, edtContabilista, QStringLiteral("cbxContabilista"));
    edtCRC = new QLineEdit(contador);
    edtCRC->setObjectName(QStringLiteral("edtCRC"));
    auto *lcad = new QLabel(QStringLiteral("Cadastro"), contador);
    lcad->setBuddy(edtContabilista);
    auto *lcrc = new QLabel(QString::fromUtf8("Inscrição no CRC"), contador);
    lcrc->setBuddy(edtCRC);
    lc->addWidget(lcad, 0, 0, 1, 2);
    lc->addWidget(edtContabilista, 1, 0);
    lc->addWidget(cbxContabilista, 1, 1);
    lc->addWidget(lcrc, 2, 0, 1, 2);
    lc->addWidget(edtCRC, 3, 0);
    grade->addWidget(contador, linha++, 0, 1, 2);

    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, linha, QStringLiteral("Arquivo a gerar"));
    // Steps past the two rows kept for the file name, so the filters start below it.
    linha += 2;

    edtFiltroPorGrupos = new QLineEdit(this);
    edtFiltroPorGrupos->setObjectName(QStringLiteral("edtFiltroPorGrupos"));
    rotulo(QStringLiteral("Filtro por grupo de produtos"), edtFiltroPorGrupos);
    grade->addWidget(edtFiltroPorGrupos, linha++, 0, 1, 2);
    edtFiltroPorProdutos = new QLineEdit(this);
    edtFiltroPorProdutos->setObjectName(QStringLiteral("edtFiltroPorProdutos"));
    rotulo(QStringLiteral("Filtro por produtos"), edtFiltroPorProdutos);
    grade->addWidget(edtFiltroPorProdutos, linha++, 0, 1, 2);

    // Takes the member pointer by reference, so the new check box is stored in the window's own
    // field.
    const auto caixa = [&](QCheckBox *&c, const char *nome, const QString &texto) {
        c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(c, linha++, 0, 1, 2);
    };
    caixa(cbxGerarInventario, "cbxGerarInventario", QString::fromUtf8("Gerar Registro de Inventário"));
    caixa(cbxBlocoK, "cbxBlocoK", QStringLiteral("Gerar Bloco K"));
    caixa(cbxK200, "cbxK200", QString::fromUtf8("Apenas inventário (K200)"));
    caixa(cbxSubApuracao, "cbxSubApuracao", QString::fromUtf8("Sub-Apuração do ICMS"));
    // Matches the unticked Bloco K box: K200 is open to the operator only while Bloco K is ticked.
    cbxK200->setEnabled(false);

    std::tie(btnExportar, Button2) = BotoesDaJanela(this, coluna, QStringLiteral("Exportar"), QStringLiteral("btnExportar"), QStringLiteral("Button2"));
    PreencherFiliais(this, edtFilial, cbxFilial);
    // clicked fires on the operator's action but not on setChecked, which is why AplicarOpcoes
    // calls cbxBlocoKClick itself.
    connect(cbxBlocoK, &QCheckBox::clicked, this, [this] { cbxBlocoKClick(); });
    connect(cbxSubApuracao, &QCheckBox::clicked, this, [this] { cbxBlocoKClick(); });
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        // The result is set before closing because AbrirExportacaoEFD exports only when it gets
        // Accepted back.
        ui::setModalResult(this, QDialog::Accepted);
        close();
    });
    // dialog border: a fixed frame, grown to what its rows need where the fonts are larger, within
    // the screen it is shown on
    QSize tamanho = QSize(370, 500).expandedTo(coluna->totalMinimumSize());
    // primaryScreen may return null, and then the size stays uncapped. With rows needing 400x620
    // and 1366x600 available, the window becomes 400x600.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size());
    setFixedSize(tamanho);
    InicializarCustomizacao();
}

// Keeps K200 dependent on Bloco K: unticking Bloco K also clears K200, so a disabled box does not
// stay ticked and reach the run as ApenasK200.
void TExportacaoEFD::cbxBlocoKClick()
{
    if (!cbxBlocoK->isChecked())
        cbxK200->setChecked(false);
    cbxK200->setEnabled(cbxBlocoK->isChecked());
}

TOpcoesEFD TExportacaoEFD::Opcoes() const
{
    TOpcoesEFD o;
    o.Filial = edtFilial->text().trimmed();
    // A date edit always holds some date, so one that DataPreenchida reports as not filled in is
    // passed on as a null QDate.
    o.DataIni = DataPreenchida(edtDataIni) ? edtDataIni->date() : QDate();
    o.DataFim = DataPreenchida(edtDataFim) ? edtDataFim->date() : QDate();
    // The code is the first character of the item's text, "1 - Remessa do arquivo substituto"
    // giving "1", so the items must keep starting with their one-digit code.
    o.Finalidade = cbxFinalidade->currentText().left(1);
    o.Contabilista = edtContabilista->text();
    o.CRC = edtCRC->text();
    o.FiltroPorGrupos = edtFiltroPorGrupos->text();
    o.FiltroPorProdutos = edtFiltroPorProdutos->text();
    o.Arquivo = edtNomedoArquivo->text();
    o.Inventario = cbxGerarInventario->isChecked();
    o.BlocoK = cbxBlocoK->isChecked();
    o.ApenasK200 = cbxK200->isChecked();
    o.SubApuracao = cbxSubApuracao->isChecked();
    return o;
}

// Writes the lines AplicarOpcoes reads; the names on the left are keys and must be the same in
// both methods, or a stored value is no longer found.
QStringList TExportacaoEFD::TextoDasOpcoes() const
{
    QStringList l;
    // Empty values are left out, since a missing key reads back as an empty string anyway.
    const auto por = [&l](const char *nome, const QString &valor) {
        if (!valor.isEmpty())
            l << QString::fromLatin1(nome) + u'=' + valor;
    };
    // ISO dates read back the same under any locale
    por("edtDataIni->Date", DataPreenchida(edtDataIni) ? edtDataIni->date().toString(Qt::ISODate) : QString());
    por("edtDataFim->Date", DataPreenchida(edtDataFim) ? edtDataFim->date().toString(Qt::ISODate) : QString());
    por("edtFilial->Text", edtFilial->text());
    por("edtContabilista->Text", edtContabilista->text());
    por("edtCRC->Text", edtCRC->text());
    por("edtFiltroPorGrupos->Text", edtFiltroPorGrupos->text());
    por("edtFiltroPorProdutos->Text", edtFiltroPorProdutos->text());
    por("edtNomedoArquivo->Text", edtNomedoArquivo->text());
    por("cbxBlocoK->Checked", cbxBlocoK->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    por("cbxK200->Checked", cbxK200->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    por("cbxK200->Enabled", cbxK200->isEnabled() ? QStringLiteral("S") : QStringLiteral("N"));
    return l;
}

// Missing keys count as empty: the text fields are cleared and the boxes unticked, while the dates
// keep what they show.
void TExportacaoEFD::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // Splits at the first "=", so a file name containing another one survives:
        // "edtNomedoArquivo->Text=a=b.txt" gives "a=b.txt". Lines without "=" or without a name
        // are skipped, and a repeated name keeps its last value.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i), l.mid(i + 1));
    }
    for (const auto &[nome, e] : {std::pair{"edtDataIni->Date", edtDataIni}, std::pair{"edtDataFim->Date", edtDataFim}})
        if (const QDate d = fiscal::DataDasOpcoes(v.value(QString::fromLatin1(nome))); d.isValid())
            e->setDate(d);
    edtFilial->setText(v.value(QStringLiteral("edtFilial->Text")));
    edtContabilista->setText(v.value(QStringLiteral("edtContabilista->Text")));
    edtCRC->setText(v.value(QStringLiteral("edtCRC->Text")));
    edtFiltroPorGrupos->setText(v.value(QStringLiteral("edtFiltroPorGrupos->Text")));
    edtFiltroPorProdutos->setText(v.value(QStringLiteral("edtFiltroPorProdutos->Text")));
    edtNomedoArquivo->setText(v.value(QStringLiteral("edtNomedoArquivo->Text")));
    cbxBlocoK->setChecked(v.value(QStringLiteral("cbxBlocoK->Checked")) == u"S");
    // Must come before the two K200 lines below, because it may clear and disable that box; the
    // stored values then have the last word.
    cbxBlocoKClick();
    cbxK200->setChecked(v.value(QStringLiteral("cbxK200->Checked")) == u"S");
    cbxK200->setEnabled(v.value(QStringLiteral("cbxK200->Enabled")) == u"S");
}

void TExportacaoEFD::SalvarOpcoes(const QString &identificador)
{
    if (ModuloDados)
        ModuloDados->GravarOpcoes(identificador, TextoDasOpcoes());
}

// Without ModuloDados the list stays empty and is still applied, which clears the text fields and
// unticks the boxes it covers.
void TExportacaoEFD::RestaurarOpcoes(const QString &identificador)
{
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(identificador, l);
    AplicarOpcoes(l);
}

void TExportacaoEFD::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    // The identifier must equal the one in GravarMemorias, or the saved options are not found
    // again.
    RestaurarOpcoes(QStringLiteral("ExportacaoEFD"));
}

void TExportacaoEFD::GravarMemorias()
{
    TJanela::GravarMemorias();
    SalvarOpcoes(QStringLiteral("ExportacaoEFD"));
}

// Runs after the window has closed but while its object still exists, so the fields can be read.
// The options are taken once, and the check and the run work on the same values.
void TExportacaoEFD::Exportar()
{
    const TOpcoesEFD o = Opcoes();
    {
        // the refusals come before the progress window
        TGeracaoEFD checagem(ModuloDados->Empresa, o);
        // An empty text means the run may start. The checking object ends with this block, before
        // the run begins.
        if (const QString r = checagem.Verificar(); !r.isEmpty()) {
            MensagemErro(r);
            return;
        }
    }
    QPointer<TEvolucaoComLista> evolucao = new TEvolucaoComLista(nullptr);
    evolucao->setWindowTitle(windowTitle());
    evolucao->Iniciar();
    TAcompanhamentoNaEvolucao acompanhamento(evolucao);
    TResultadoEFD r;
    try {
        r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, &acompanhamento, [&evolucao](const QStringList &ocorrencias) {
            // Called when there are occurrences to confirm. They are listed and the progress is
            // ended before the question, so the operator can see them while deciding; if the
            // window is gone, the question is still asked.
            if (evolucao) {
                for (const QString &l : ocorrencias)
                    evolucao->AdicionarOcorrencia(l);
                evolucao->Terminar(true);
                evolucao->DefinirFase(QString::fromUtf8("Erros na validação."));
            }
            // Only an answer of 6 returns true and lets the file be written; any other result
            // leaves it unwritten.
            return MensagemPergunta(QString::fromUtf8("Existem ocorrências na geração. Deseja gerar o arquivo assim mesmo?"), 4 | 0x100) == 6;
        });
    } catch (...) {
        // Database errors, cancels and failed saves arrive here as exceptions: the progress window
        // is ended first, then the same exception goes on to the caller.
        if (evolucao)
            evolucao->Terminar(false);
        throw;
    }
    // without occurrences the progress window closes on the phase text: no box of its own
    if (evolucao) {
        // A run with occurrences already ended the window in the function above, so only the
        // outcome without them ends it here.
        if (r.desfecho == TDesfechoEFD::Gerado)
            evolucao->Terminar(false);
        evolucao->DefinirFase(r.mensagem);
    }
}

// The window lives on this function's stack, so it outlasts the modal loop and Exportar can still
// read its fields; any result but Accepted leaves without exporting.
void AbrirExportacaoEFD(std::unique_ptr<TSolicitante> solicitante)
{
    TExportacaoEFD janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Exportar();
}

}
