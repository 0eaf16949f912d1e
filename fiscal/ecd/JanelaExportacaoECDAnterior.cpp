/*
 * Builds the window in code, turns its controls into a TOpcoesECD and converts the same controls
 * to and from name=value lines. The constructor creates the controls, fills the lists and last of
 * all restores the kept options, since AplicarOpcoes writes to the controls without testing them
 * for null. AbrirExportacaoECD drives the rest: it shows the window modally, Gerar checks the
 * options and closes it, and Executar then reads the controls again for the run. The window object
 * therefore has to outlive its own closing.
 */
#include "fiscal/ecd/JanelaExportacaoECDAnterior.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/ecd/JanelasAnteriores_p.h"
#include "fiscal/ecd/JanelaExportacaoECD.h"
#include "fiscal/ecd/TabelasECD.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fiscal::ecd {

using namespace janelas;

TExportacaoECDAnterior::TExportacaoECDAnterior(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    // RestaurarMemorias and GravarMemorias pass the same identifier to ModuloDados, so a change
    // has to reach all three places.
    setObjectName(IdentificadorDasOpcoesECD(TGeracaoDoLivro::Anterior));
    setWindowTitle(QString::fromUtf8("Exportação ECD"));
    resize(390, 694);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(GrupoDoPeriodo(this, edtDataInicial, edtDataFinal));
    // The two pickers are null until GrupoDoPeriodo above has filled the pointers, so they can
    // only be named after it.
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
    // A QSpinBox stops at 99 by default, and setValue clamps to the range. Without this line a
    // kept order of 150 would come back as 99.
    edtOrdem->setRange(0, 999999);
    ComRotulo(fl, QStringLiteral("Ordem:"), edtOrdem);
    edtArquivamento = DataVazia(livro, "edtArquivamento");
    ComRotulo(fl, QStringLiteral("Arquivamento:"), edtArquivamento);
    edtNIRE = Linha(livro, "edtNIRE");
    ComRotulo(fl, QStringLiteral("NIRE:"), edtNIRE);
    cbxSituacao = Lista(livro, "cbxSituacao");
    cbxSituacao->addItems(ItensDaSituacaoEspecial());
    ComRotulo(fl, QString::fromUtf8("Situação especial"), cbxSituacao);
    rdbApuracao = Lista(livro, "rdbApuracao");
    rdbApuracao->addItems(ItensDaApuracao());
    ComRotulo(fl, QString::fromUtf8("Apuração"), rdbApuracao);
    cbxBalanco = new QCheckBox(QString::fromUtf8("Gerar balanço"), livro);
    cbxBalanco->setObjectName(QStringLiteral("cbxBalanco"));
    fl->addRow(cbxBalanco);
    coluna->addWidget(livro);

    auto *demonstrativo = new QGroupBox(this);
    auto *fd = new QFormLayout(demonstrativo);
    cbxDemonstrativo = new QCheckBox(QStringLiteral("Gerar demonstrativo"), demonstrativo);
    cbxDemonstrativo->setObjectName(QStringLiteral("cbxDemonstrativo"));
    fd->addRow(cbxDemonstrativo);
    edtTituloConfiguracao = Lista(demonstrativo, "edtTituloConfiguracao");
    // setEditText has no effect on a combo box that is not editable. Being editable also lets a
    // title stay that the query below does not return.
    edtTituloConfiguracao->setEditable(true);
    ComRotulo(fd, QStringLiteral("Modelo do demonstrativo"), edtTituloConfiguracao);
    btnEditarConfiguracao = new QPushButton(QStringLiteral("Editar modelo"), demonstrativo);
    btnEditarConfiguracao->setObjectName(QStringLiteral("btnEditarConfiguracao"));
    fd->addRow(btnEditarConfiguracao);
    coluna->addWidget(demonstrativo);

    auto *contabilista = new QGroupBox(QStringLiteral("Dados do Contabilista"), this);
    auto *fc = new QFormLayout(contabilista);
    edtContabilista = Linha(contabilista, "edtContabilista");
    cbxContabilista = Lista(contabilista, "cbxContabilista");
    ComRotulo(fc, QStringLiteral("Cadastro"), CodigoComLista(contabilista, edtContabilista, cbxContabilista));
    edtCRC = Linha(contabilista, "edtCRC");
    ComRotulo(fc, QString::fromUtf8("Inscrição no CRC"), edtCRC);
    coluna->addWidget(contabilista);

    auto *responsavel = new QGroupBox(QString::fromUtf8("Responsável Legal"), this);
    auto *fr = new QFormLayout(responsavel);
    edtResponsavel = Linha(responsavel, "edtResponsavel");
    cbxResponsavel = Lista(responsavel, "cbxResponsavel");
    ComRotulo(fr, QStringLiteral("Cadastro"), CodigoComLista(responsavel, edtResponsavel, cbxResponsavel));
    edtTipo = Linha(responsavel, "edtTipo");
    cbxTipo = Lista(responsavel, "cbxTipo");
    // The blank entry comes first so that the list can show that no qualification is chosen. The
    // entries after it carry their number as text, the form in which edtTipo holds it.
    cbxTipo->addItem(QString(), QString());
    for (const TQualificacaoECD &q : QualificacoesECD(TGeracaoDoLivro::Anterior))
        cbxTipo->addItem(QString::fromUtf8(q.Descricao), QString::number(q.Tipo));
    ComRotulo(fr, QStringLiteral("Tipo"), CodigoComLista(responsavel, edtTipo, cbxTipo));
    coluna->addWidget(responsavel);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 0, QString::fromUtf8("Procurar modelo de relatório"));
    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    // Without ModuloDados the list stays empty and a title can still be typed. Grouping by title
    // lists each one once, however many rows of DEMONSTRATIVO share it.
    if (ModuloDados) {
        db::Dataset t;
        t.setConnection(&ModuloDados->Empresa);
        t.setSql(QStringLiteral("select Titulo from DEMONSTRATIVO group by Titulo order by Titulo"));
        t.open();
        for (; !t.eof(); t.next())
            edtTituloConfiguracao->addItem(t.field(0).asString());
    }
    janelas::ListasDeCadastros({cbxContabilista, cbxResponsavel});
    // Adding the first item to an empty combo box selects it, so the choice is taken back here and
    // no model is preset.
    edtTituloConfiguracao->setCurrentIndex(-1);
    connect(cbxDemonstrativo, &QCheckBox::toggled, this, [this] { cbxDemonstrativoClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    // The check box starts off, and toggled is emitted only on a change, so the first state of the
    // model's controls has to be set by hand.
    cbxDemonstrativoClick();
    InicializarCustomizacao();
    // the options kept come back as the window opens
    RestaurarMemorias();
}

// Ties the model's controls to the check box. Switching the box off also empties the title, so the
// title does not return when the box is switched on again, and TextoDasOpcoes then leaves its line
// out.
void TExportacaoECDAnterior::cbxDemonstrativoClick()
{
    const bool com = cbxDemonstrativo->isChecked();
    edtTituloConfiguracao->setEnabled(com);
    btnEditarConfiguracao->setEnabled(com);
    if (!com)
        edtTituloConfiguracao->setEditText(QString());
}

// Takes a fresh copy of the controls at each call. Gerar checks one copy and Executar runs with
// another, both read from the same window.
TOpcoesECD TExportacaoECDAnterior::Opcoes() const
{
    TOpcoesECD o;
    o.Geracao = TGeracaoDoLivro::Anterior;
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
    // Only the second entry gives 1. The first entry, and no choice at all (index -1), both give
    // 0.
    o.Apuracao = rdbApuracao->currentIndex() == 1 ? 1 : 0;
    // This window has no control for the book type, so the value is fixed.
    o.TipoECD = QStringLiteral("0");
    o.GerarBalanco = cbxBalanco->isChecked();
    o.GerarDemonstrativo = cbxDemonstrativo->isChecked();
    o.Modelo = edtTituloConfiguracao->currentText();
    return o;
}

// Collects the values by key and then walks the generation's key table, because a QHash has no
// order of its own. A key of the table with no entry in the hash reads as empty and is skipped. A
// start date of 1 February 2010 becomes "edtDataInicial->Date=01/02/2010".
QStringList TExportacaoECDAnterior::TextoDasOpcoes() const
{
    const auto data = [](const QDateEdit *d) { return DataPreenchida(d) ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // A check box writes S or N, never an empty text, so an unchecked box still gets its line.
    const auto sn = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    const QHash<QString, QString> v{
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
        {QStringLiteral("cbxSituacao->Text"), cbxSituacao->currentText()},
        {QStringLiteral("rdbApuracao->ItemIndex"), QString::number(rdbApuracao->currentIndex())},
        {QStringLiteral("cbxBalanco->Text"), sn(cbxBalanco)},
        {QStringLiteral("cbxDemonstrativo->Text"), sn(cbxDemonstrativo)},
        {QStringLiteral("edtTituloConfiguracao->Text"), edtTituloConfiguracao->currentText()},
    };
    QStringList linhas;
    for (const QString &chave : ChavesDasOpcoesECD(TGeracaoDoLivro::Anterior))
        if (const QString valor = v.value(chave); !valor.isEmpty())
            linhas << chave + u'=' + valor;
    return linhas;
}

// The list is taken as the full state, not as a change to it: a missing text empties its field, a
// missing S unchecks its box and a missing order becomes 0. Missing dates, situation and apuração
// leave their controls as they are. When a key is repeated, the last line wins.
void TExportacaoECDAnterior::AplicarOpcoes(const QStringList &linhas)
{
    QHash<QString, QString> v;
    for (const QString &l : linhas) {
        // The cut is at the first equals sign, so a value may hold more of them:
        // "edtNomedoArquivo->Text=a=b.txt" gives the value "a=b.txt". Lines with no sign, or
        // starting with one, are ignored.
        const qsizetype i = l.indexOf(u'=');
        if (i > 0)
            v.insert(l.left(i), l.mid(i + 1));
    }
    const auto valor = [&v](const char *nome) { return v.value(QString::fromLatin1(nome)); };
    for (const auto &[nome, e] : {std::pair<const char *, QDateEdit *>{"edtDataInicial->Date", edtDataInicial},
                                  {"edtDataFinal->Date", edtDataFinal},
                                  {"edtArquivamento->Date", edtArquivamento}})
        if (const QDate d = DataDasOpcoes(valor(nome)); d.isValid())
            e->setDate(d);
    for (const auto &[nome, e] : {std::pair<const char *, QLineEdit *>{"edtContaCC->Text", edtContaCC},
                                  {"edtFinalidade->Text", edtFinalidade},
                                  {"edtNIRE->Text", edtNIRE},
                                  {"edtContabilista->Text", edtContabilista},
                                  {"edtCRC->Text", edtCRC},
                                  {"edtResponsavel->Text", edtResponsavel},
                                  {"edtTipo->Text", edtTipo},
                                  {"edtNomedoArquivo->Text", edtNomedoArquivo}})
        e->setText(valor(nome));
    edtOrdem->setValue(valor("edtOrdem->Text").toInt());
    // The situation is kept by its text, so one that is not in the list leaves the current choice.
    if (const int i = cbxSituacao->findText(valor("cbxSituacao->Text")); i >= 0)
        cbxSituacao->setCurrentIndex(i);
    if (const QString a = valor("rdbApuracao->ItemIndex"); !a.isEmpty())
        rdbApuracao->setCurrentIndex(a.toInt() == 1 ? 1 : 0);
    cbxBalanco->setChecked(valor("cbxBalanco->Text") == u"S");
    cbxDemonstrativo->setChecked(valor("cbxDemonstrativo->Text") == u"S");
    // setChecked emits nothing when the box already has that state, so the rule is applied
    // directly before the title is written.
    cbxDemonstrativoClick();
    edtTituloConfiguracao->setEditText(valor("edtTituloConfiguracao->Text"));
}

// Nothing is generated here: the verdict of VerificarOpcoesECD goes to the helper that closes the
// window, and the run starts only once the modal loop has returned.
void TExportacaoECDAnterior::Gerar()
{
    janelas::FecharParaGerar(this, VerificarOpcoesECD(Opcoes()));
}

TResultadoECD TExportacaoECDAnterior::Executar()
{
    return ExecutarNaEvolucao(windowTitle(), Opcoes());
}

void TExportacaoECDAnterior::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    QStringList l;
    if (ModuloDados)
        ModuloDados->LerOpcoes(IdentificadorDasOpcoesECD(TGeracaoDoLivro::Anterior), l);
    // Applying an empty list would clear the text fields, so with nothing kept the window stays as
    // the constructor left it.
    if (!l.isEmpty())
        AplicarOpcoes(l);
}

void TExportacaoECDAnterior::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (ModuloDados)
        ModuloDados->GravarOpcoes(IdentificadorDasOpcoesECD(TGeracaoDoLivro::Anterior), TextoDasOpcoes());
}

// The window lives on the stack until the function ends, so its controls can still be read by
// Executar after it has closed. Any result other than Accepted ends here without a run.
void AbrirExportacaoECD(std::unique_ptr<TSolicitante> solicitante)
{
    TExportacaoECDAnterior janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}
