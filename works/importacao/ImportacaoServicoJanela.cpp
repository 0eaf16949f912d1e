/*
 * Lets the operator choose folder, mask and format, then runs the service import behind a progress
 * window that stays to list what failed. The options dialog restores its fields from the saved
 * options and saves them again when destroyed; format definitions live apart, in a table row per
 * format name. The entry function copies the choices out of the dialog before it goes away and
 * hands them to the progress window. That window gives the importer callbacks for progress,
 * cancelling and, when a dataset is passed, for writing the rows.
 */
#include "works/importacao/ImportacaoServicoJanela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/reports/RelatorioFrpFTO.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/importacao/ImportacaoServico.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Builds the form first and restores the saved choices last, as they need the fields to exist. The
// object name is also the key under which the options are read and saved.
TImportacaoServico::TImportacaoServico(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ImportacaoServico"));
    setWindowTitle(QString::fromUtf8("Serviços para orçamento: Importação"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtFormato = new QComboBox(this);
    edtFormato->setObjectName(QStringLiteral("edtFormato"));
    edtFormato->addItems({QStringLiteral("Personalizada"), QStringLiteral("C<20>S<100>U<20>Q<20>"), QStringLiteral("CSV")});
    lblEditar = new QLabel(QStringLiteral("<a href=\"#\">Editar</a>"), this);
    lblEditar->setObjectName(QStringLiteral("lblEditar"));
    auto *linhaDoFormato = new QHBoxLayout;
    linhaDoFormato->addWidget(edtFormato, 1);
    linhaDoFormato->addWidget(lblEditar);
    form->addRow(QStringLiteral("Formato:"), linhaDoFormato);
    // the custom format is the one to edit; on opening any restored one can be (the CSV's
    // separators live in its definition)
    connect(edtFormato, &QComboBox::activated, this, [this](int i) { lblEditar->setEnabled(i == 0); });
    // Exceptions are shown here, since Qt doesn't support letting them leave a slot.
    connect(lblEditar, &QLabel::linkActivated, this, [this] {
        try {
            EditarFormato();
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
        }
    });
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    form->addRow(QStringLiteral("Pasta:"), edtPasta);
    edtMascara = new QLineEdit(this);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    form->addRow(QString::fromUtf8("Máscara do arquivo:"), edtMascara);
    raiz->addLayout(form);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {ok, cancelar}) {
        // Keeps Enter in a field from pressing one of the buttons.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    QStringList opcoes;
    if (ModuloDados)
        ModuloDados->LerOpcoes(objectName(), opcoes);
    // Options are "name=value" lines; one that is missing gives an empty text, so a first opening
    // shows empty fields.
    const auto opcao = [&](const char *nome) {
        const QString prefixo = QString::fromUtf8(nome) + u'=';
        for (const QString &l : opcoes)
            if (l.startsWith(prefixo))
                return l.mid(prefixo.size());
        return QString();
    };
    edtPasta->setText(opcao("edtPasta.Text"));
    edtMascara->setText(opcao("edtMascara.Text"));
    // An empty or unreadable index becomes 0, the custom format, and the clamp keeps a saved 7 at
    // 2 and a -1 at 0. Setting it in code doesn't emit activated, so the edit link stays enabled
    // here.
    edtFormato->setCurrentIndex(std::clamp(opcao("edtFormato.ItemIndex").toInt(), 0, 2));
}

// Saves the choices however the dialog was closed, Cancel included. The fields can still be read
// because Qt deletes the child widgets only after this body. The names must match those the
// constructor looks up.
TImportacaoServico::~TImportacaoServico()
{
    if (ModuloDados)
        ModuloDados->GravarOpcoes(objectName(), {QStringLiteral("edtPasta.Text=") + edtPasta->text(), QStringLiteral("edtMascara.Text=") + edtMascara->text(),
                                                 QStringLiteral("edtFormato.ItemIndex=") + QString::number(edtFormato->currentIndex())});
}

// The definition for the chosen format: built in for the fixed-width one, otherwise the stored
// row. Without a row it is empty, which for CSV means the default separator and quote, while the
// custom format then fails on each line for want of expressions.
QString TImportacaoServico::Definicao() const
{
    if (edtFormato->currentIndex() == 1)
        return QString::fromUtf8(FormatoFixoDeServicos);
    db::Dataset d(QStringLiteral("qryFormatoDeServicos"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QString::fromUtf8("select [Opções] from [Opções] where Identificador = :P0"));
    d.paramByName(QStringLiteral("P0")).setValue(ChaveDoFormatoDeServicos(edtFormato->currentText()));
    d.open();
    return d.eof() ? QString() : d.field(0).asString();
}

TImportacaoServicosEvolucao::TImportacaoServicosEvolucao(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("ImportacaoServicosEvolucao"));
    setWindowTitle(QString::fromUtf8("Importando serviços para orçamento"));
    setSizeGripEnabled(true);
    auto *faixa = new QWidget(this);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    lblImprimir = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: red\">Imprimir</a>"), faixa);
    lblImprimir->setObjectName(QStringLiteral("lblImprimir"));
    // Shown by MostrarResultado only when there is something to print.
    lblImprimir->hide();
    linha->addWidget(lblImprimir);
    linha->addStretch();
    AdicionarAoCorpo(faixa, 0);
    lstOcorrencias = new QTreeWidget(this);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrencias"));
    lstOcorrencias->setRootIsDecorated(false);
    // The order of these columns must match the texts MostrarResultado puts in each item.
    lstOcorrencias->setHeaderLabels({QString::fromUtf8("Ocorrência"), QStringLiteral("Arquivo"), QStringLiteral("Linha"), QString::fromUtf8("Código"),
                                     QString::fromUtf8("Serviço"), QStringLiteral("Unid."), QStringLiteral("Quantidade")});
    AdicionarAoCorpo(lstOcorrencias, 1);
    connect(lblImprimir, &QLabel::linkActivated, this, [this] { lblImprimirClick(); });
    resize(720, 380);
}

// Runs the whole import before returning and gives the number of rows imported. Failures of lines
// and files come back in the result and are listed; an exception that escapes the importer closes
// the progress as failed and goes on to the caller.
int TImportacaoServicosEvolucao::Importar(int obra, const QString &pasta, const QString &mascara, const QString &formato, const QString &definicao,
                                          db::Dataset *linhas)
{
    Iniciar();
    try {
        TEvolucaoDaImportacao evolucao;
        evolucao.Cancelado = [this] { return Cancelado(); };
        evolucao.Fase = [this](const QString &f) { DefinirFase(f); };
        // The parameter hides the dataset of the same name: here it is the number of lines. The
        // last argument is a tenth of them from 11 up, else 1: 250 lines give 25, 8 lines give 1.
        evolucao.Preparar = [this](int linhas) { Preparar(100, linhas, linhas >= 11 ? linhas / 10 : 1); };
        evolucao.Avancar = [this] { AvancarItem(); };
        // Without a dataset the callback stays empty and the importer inserts straight into the
        // table.
        if (linhas)
            evolucao.GravarLinha = [linhas](const QVariant &codigo, const QVariant &titulo, const QVariant &unidade, const QVariant &qtde) {
                linhas->append();
                try {
                    const std::pair<const char *, const QVariant &> campos[] = {
                        {"Código", codigo}, {"Titulo", titulo}, {"UnidSol", unidade}, {"Qtde", qtde}};
                    // Nulls are skipped rather than written, so whatever the new row was given on
                    // append stays.
                    for (const auto &[campo, valor] : campos)
                        if (!valor.isNull())
                            linhas->fieldByName(QString::fromUtf8(campo)).setValue(valor);
                    linhas->post();
                } catch (...) {
                    // A row left half filled is dropped before the next line appends its own. The
                    // rethrow lets the importer list the line as failed and give up the file.
                    if (linhas->state() != db::DatasetState::Browse)
                        linhas->cancel();
                    throw;
                }
            };
        const TResultadoDaImportacaoDeServicos r = ImportarServicosObra(ModuloDados->Empresa, obra, pasta, mascara, formato, definicao, evolucao);
        // A cancelled run leaves the bar where it stopped.
        if (!r.cancelado)
            pgbEvolucao->setValue(pgbEvolucao->maximum());
        MostrarResultado(r);
        Terminar(true);
        return r.importados;
    } catch (...) {
        Terminar(false);
        throw;
    }
}

void TImportacaoServicosEvolucao::MostrarResultado(const TResultadoDaImportacaoDeServicos &r)
{
    setWindowTitle(r.cancelado ? QString::fromUtf8("Importação cancelada") : QString::fromUtf8("Importação concluída"));
    for (const TOcorrenciaDaImportacaoDeServicos &o : r.ocorrencias)
        new QTreeWidgetItem(lstOcorrencias, {o.mensagem, o.arquivo, o.linha > 0 ? QString::number(o.linha) : QString(), o.codigo, o.servico, o.unidade,
                                             o.quantidade});
    lblImprimir->setVisible(lstOcorrencias->topLevelItemCount() > 0);
    DefinirFase(r.Resumo());
}

void TImportacaoServicosEvolucao::lblImprimirClick()
{
    ImprimirListaDaEvolucao(QString::fromUtf8("Importação de serviços para orçamento de obra"), *lstOcorrencias);
}

// Edits the stored definition of the format now chosen, under the same key Definicao reads, so a
// saved change counts for the import that follows.
void TImportacaoServico::EditarFormato()
{
    TAmpulheta ampulheta;
    const QString chave = ChaveDoFormatoDeServicos(edtFormato->currentText());
    db::Dataset opcoes(QStringLiteral("qryFormatoDeServicos"));
    opcoes.setConnection(&ModuloDados->Empresa);
    opcoes.setSql(QString::fromUtf8("select * from [Opções] where Identificador = :Identificador"));
    opcoes.paramByName(QStringLiteral("Identificador")).setValue(chave);
    opcoes.open();
    // A format never edited has no row yet; it is begun here with its key, and written only if a
    // text is saved.
    if (opcoes.isEmpty()) {
        opcoes.append();
        opcoes.fieldByName(QStringLiteral("Identificador")).setValue(chave);
    }
    try {
        EditarTextoFTO(opcoes.fieldByName(QString::fromUtf8("Opções")), chave);
        // the editor's save leaves the row in edit; closed without a save, nothing is written
        if (opcoes.state() != db::DatasetState::Browse && opcoes.fieldByName(QString::fromUtf8("Opções")).isNull())
            opcoes.cancel();
        else if (opcoes.state() != db::DatasetState::Browse)
            opcoes.post();
    } catch (...) {
        // Leaves no pending row behind when the editor or the post fails.
        if (opcoes.state() != db::DatasetState::Browse)
            opcoes.cancel();
        throw;
    }
}

// True only when at least one row was imported; a cancelled dialog and a run that imported nothing
// both give false, so the caller knows whether there are new rows.
bool ImportarServicosDaObra(QWidget *dono, int obra, db::Dataset *linhas)
{
    QString pasta, mascara, formato, definicao;
    {
        // The block ends the dialog's life before the import starts, which also saves its options.
        // What the run needs is copied out first.
        TImportacaoServico opcoes(dono);
        if (ui::runModal(&opcoes) != int(ui::ModalResult::Ok))
            return false;
        pasta = opcoes.edtPasta->text().trimmed();
        mascara = opcoes.edtMascara->text().trimmed();
        formato = opcoes.edtFormato->currentText();
        // Read after the OK, so it includes a definition edited while the dialog was open.
        definicao = opcoes.Definicao();
    }
    // freed by its own close, after the operator's "OK"
    auto *janela = new TImportacaoServicosEvolucao(dono);
    return janela->Importar(obra, pasta, mascara, formato, definicao, linhas) > 0;
}
