/*
 * Common behaviour of the report windows: it offers paper, printer, order, filter, column and
 * model options and applies order and filter to the main query. The constructor builds the form
 * and prepares Campos, then Inicializar fills the controls from its fields. Restoring the
 * placement afterwards rearranges the order list and brings back the stored model choice. Model
 * actions go through Modelos, and the operator's right is checked before a stored model is
 * replaced or deleted. The order and filter steps rewrite the statement of the query that
 * ObterQueryPrincipal returns, closing it when the text changes.
 */
#include "Repositorio/reports/RelatorioBase.h"

#include "Repositorio/reports/RelatorioFrpNovoNome.h"
#include "Repositorio/reports/ImpressaoDeFTO.h"

#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "platform/os/AtomicFile.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/LayoutGerado.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

// Each colon becomes one blank, so the length stays: "Vendas: resumo" gives "Vendas", two blanks
// and "resumo".
QString ChaveDoTitulo(const QString &titulo)
{
    QString chave = titulo;
    chave.replace(u':', u' ');
    return chave;
}

TRelatorioBase::TRelatorioBase(const TGeracaoDoRelatorio &geracao, QWidget *dono, bool inicializar,
                               std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Geracao(geracao)
{
    // The object name also serves as the report's identifier when neither an identifier nor an
    // options path is set; see DefinirIdentificador.
    setObjectName(QString::fromLatin1(Geracao.Nome));
    setWindowTitle(QString::fromLatin1(Geracao.Nome));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    resize(393, 272);
    Fonte = QFont(QStringLiteral("Arial"));
    Fonte.setPointSizeF(8);
    montarFormulario();
    guardarPropriedades();
    // Without the data module the window is still built, but Campos has no connection.
    Campos.setConnection(ModuloDados ? &ModuloDados->Empresa : nullptr);
    Campos.setCommandTimeout(0);
    Campos.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        ModuloDados->LigarDataSet(Campos);
    // Runs after an open, when the fields exist to take their labels. The order list, the columns
    // and the sums all find fields by these labels.
    Campos.afterOpen.chain([this](db::Dataset &d) { AplicarRotulos(d); });
    // While this constructor runs, a virtual call reaches this class's version and not that of a
    // derived class. A derived class that must prepare something first passes false and calls
    // Inicializar itself.
    if (inicializar)
        Inicializar();
}

TRelatorioBase::~TRelatorioBase()
{
    delete TelaDeVisualizacao;
}

void TRelatorioBase::FixarParametrosDoComando(const QVariantMap &parametros)
{
    ParametrosDoComando = parametros;
    FixarParametros(Campos, parametros);
}

void TRelatorioBase::AplicarRotulos(db::Dataset &dataset) const
{
    // A label whose field the dataset lacks is skipped, so the map may name more fields than the
    // query returns.
    for (auto i = RotulosDosCampos.begin(); i != RotulosDosCampos.end(); ++i)
        if (db::Field *f = dataset.findField(i.key()))
            f->setDisplayLabel(i.value());
}

// The options and columns are read from the fields of Campos, so those must be defined by now.
// AtualizarControles comes last because it reads what the earlier steps put into the controls.
void TRelatorioBase::Inicializar()
{
    PrepararOpcoes();
    PreencherColunas();
    DefinirTitulo();
    pgcInfo->setCurrentWidget(pgnOpcoes);
    InicializarCustomizacao();
    AtualizarControles();
}

void TRelatorioBase::RegistrarEventosDeScript()
{
    TJanela::RegistrarEventosDeScript();
    if (!CompiladorPascal)
        return;
    // Both events share this signature, which has to agree with the single argument DispararEvento
    // passes: the preview window.
    const QString assinatura = QStringLiteral("Vsl=TVisualizacao");
    CompiladorPascal->AcrescentarEvento(EventoAoCriarRelatorio, assinatura, this, QStringLiteral("Ao criar relatório"));
    CompiladorPascal->AcrescentarEvento(EventoAoMontarRelatorio, assinatura, this, QStringLiteral("Ao montar relatório"));
}

void TRelatorioBase::DispararEvento(const QString &evento, bool atualizar)
{
    if (evento != EventoAoCriarRelatorio && evento != EventoAoMontarRelatorio) {
        TJanela::DispararEvento(evento, atualizar);
        return;
    }
    // Set up before either branch, so the preview is deleted on a normal return and also when
    // reading the data or running the script raises. Clearing the pointer keeps the destructor
    // from deleting it again.
    struct Limpar {
        TRelatorioBase *j;
        ~Limpar()
        {
            delete j->TelaDeVisualizacao;
            j->TelaDeVisualizacao = nullptr;
        }
    } limpar{this};
    if (evento == EventoAoCriarRelatorio) {
        TelaDeVisualizacao = CriarTelaDeVisualizacao();
        // CriarTelaDeVisualizacao may return null; the standard preview then takes its place, so
        // the script has a window to work on.
        if (!TelaDeVisualizacao)
            TelaDeVisualizacao = CriarTelaPadrao();
        DesabilitarDataSets();
        LerCampos();
    } else {
        MontarRelatorio(false, 2);
    }
    QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
    ExecutarEventoDeScript(evento, &argumentos, false);
    if (atualizar)
        AtualizarControles();
}

void TRelatorioBase::opmExcluirModeloClick()
{
    const QString nome = edtModelo->currentText();
    if (!Modelos.Localizar(nome))
        throw EErro(QStringLiteral("Modelo '%1' não foi encontrado").arg(nome));
    // The right is checked before the question, so an operator who may not delete is never asked
    // to confirm.
    VerificarDireitoSobreModelo(TDireitoSobreModelo::Excluir, nome);
    if (Perguntar(QStringLiteral("Você confirma a exclusão do modelo %1 ?").arg(nome), pbSimNao | pbSegundoBotaoPadrao)
        != rpSim)
        return;
    Modelos.Excluir(nome);
    // A model of the same name under the report's other name stays in the list.
    QSignalBlocker bloqueio(edtModelo);
    // Signals are blocked while the list is rebuilt, so handlers do not react to the text being
    // empty for a moment.
    edtModelo->clear();
    edtModelo->addItems(Modelos.Nomes());
    edtModelo->setEditText(nome);
}

namespace {
TRelatorioBase::TDialogoDeArquivo &dialogoDeModelo()
{
    // A static inside the function is built on first use, so it does not depend on the order in
    // which global objects are built.
    static TRelatorioBase::TDialogoDeArquivo d;
    return d;
}
const QString kFiltroDeModelos = QStringLiteral("Modelos de relatório (*.xml)");
}

TRelatorioBase::TDialogoDeArquivo TRelatorioBase::DefinirDialogoDeModelo(TDialogoDeArquivo dialogo)
{
    // The former function is handed back so that the caller can restore it later. Setting an empty
    // function brings the Qt file dialogs back.
    return std::exchange(dialogoDeModelo(), std::move(dialogo));
}

QString TRelatorioBase::EscolherArquivoDeModelo(QWidget *pai, const QString &nome, bool salvar, bool textoFTO)
{
    if (dialogoDeModelo())
        return dialogoDeModelo()(pai, nome, salvar);
    const QString filtro = textoFTO ? QStringLiteral("Texto FTO (*.fto)") : kFiltroDeModelos;
    if (!salvar)
        return QFileDialog::getOpenFileName(pai, QString(), nome, filtro, nullptr, QFileDialog::DontUseNativeDialog);
    // Qt's own overwrite question is off because the callers ask it themselves, which also covers
    // a name that came from a replacement dialog.
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Nome do modelo padrão"),
                                        nome + (textoFTO ? QStringLiteral(".fto") : QStringLiteral(".xml")), filtro,
                                        nullptr, QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
}

void TRelatorioBase::opmExportarModeloClick()
{
    const QString nome = edtModelo->currentText();
    const QByteArray modelo = Modelos.Modelo(nome);
    // Only a model of our format goes to a file.
    report::Report relatorio;
    // Loading serves only as the test, and it raises on bytes it refuses. The report is then
    // dropped and the stored bytes are written unchanged.
    CarregarModeloNoRelatorio(modelo, relatorio);
    const QString arquivo = EscolherArquivoDeModelo(this, nome, true);
    if (arquivo.isEmpty())
        return;
    if (QFile::exists(arquivo)
        && Perguntar(QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(arquivo), pbSimNao | pbSegundoBotaoPadrao)
               != rpSim)
        return;
    // written beside its name: a full disk leaves neither a cut model nor the older one lost
    os::AtomicFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(modelo) != modelo.size() || !f.commit())
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser gravado: %2").arg(arquivo, f.failure()));
}

void TRelatorioBase::opmImportarModeloClick()
{
    QString nome = edtModelo->currentText().trimmed();
    const QString arquivo = EscolherArquivoDeModelo(this, nome, false);
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser lido").arg(arquivo));
    const QByteArray modelo = f.readAll();
    report::Report relatorio;
    CarregarModeloNoRelatorio(modelo, relatorio); // refuses anything but our format
    // With no name typed, the file gives it, less the last extension only: "vendas.mensal.xml"
    // becomes "vendas.mensal".
    if (nome.isEmpty())
        nome = QFileInfo(arquivo).completeBaseName();
    // Another operator's work may stand under that name: replacing it is asked, and allowed.
    if (Modelos.Localizar(nome)) {
        VerificarDireitoSobreModelo(TDireitoSobreModelo::Alterar, nome);
        if (Perguntar(QStringLiteral("O modelo %1 já existe. Substituir?").arg(nome), pbSimNao | pbSegundoBotaoPadrao)
            != rpSim)
            return;
    }
    // What is stored is the design written out again from the loaded report, not the file's own
    // bytes.
    Modelos.Gravar(nome, ModeloDoRelatorio(relatorio), Geracao.TipoDoModelo);
    QSignalBlocker bloqueio(edtModelo);
    if (edtModelo->findText(nome) < 0)
        edtModelo->addItem(nome);
    edtModelo->setEditText(nome);
}

// The name and type are changed only when the result is Ok; after Cancel both keep what the caller
// put in them.
int TRelatorioBase::PedirNomeDoModelo(QString &nome, int *tipo)
{
    TRelatorioFrpNovoNome dialogo(this);
    dialogo.edtNovoNome->setText(QFileInfo(nome).completeBaseName());
    dialogo.edtNovoNome->selectAll();
    // The FTO box appears only if the caller wants a type and this window permits FTO.
    const bool comTipo = tipo && PermiteFTO;
    dialogo.cbxFto->setVisible(comTipo);
    dialogo.cbxFto->setChecked(false);
    // A blank name counts as Cancel, so callers never receive an empty one.
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok) || dialogo.edtNovoNome->text().trimmed().isEmpty())
        return int(ui::ModalResult::Cancel);
    nome = dialogo.edtNovoNome->text().trimmed();
    // The type is 4 with the FTO box checked and 5 otherwise.
    if (tipo)
        *tipo = comTipo && dialogo.cbxFto->isChecked() ? 4 : 5;
    return int(ui::ModalResult::Ok);
}

namespace {
void gravarArquivoDoModelo(const QString &arquivo, const QByteArray &modelo)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(modelo) != modelo.size() || !f.commit())
        throw EErro(QStringLiteral("Arquivo %1 não pôde ser gravado").arg(arquivo));
}
}

bool TRelatorioBase::SalvarModeloDoDesigner(const report::Report &relatorio, bool salvarComo)
{
    // The model keeps its own name: the designer's "Sem título" never names a stored model.
    const QString nome = ModeloEmEdicao.isEmpty() ? relatorio.name() : ModeloEmEdicao;
    return SalvarModeloEmEdicao(ModeloDoRelatorio(relatorio), nome, Geracao.TipoDoModelo, salvarComo);
}

void TRelatorioBase::SalvarTextoFTO(const QStringList &linhas, const QString &nome, bool &salvo, bool salvarComo)
{
    QString texto = linhas.join(QStringLiteral("\r\n"));
    // The type is always TipoModeloFTO here, whatever Geracao.TipoDoModelo says:
    // AtualizarControles recognises a text model by it.
    salvo = SalvarModeloEmEdicao(TextoParaAnsi(texto), ModeloEmEdicao.isEmpty() ? nome : ModeloEmEdicao, TipoModeloFTO,
                                 salvarComo);
}

// Returns false when the operator backs out at some step, while failures raise. A plain save goes
// where the model was last saved: to the file remembered in ArquivoDoModelo, or else to the table
// under its name.
bool TRelatorioBase::SalvarModeloEmEdicao(const QByteArray &modelo, const QString &nome, const QString &tipo,
                                          bool salvarComo)
{
    const bool textoFTO = tipo == TipoModeloFTO;
    auto guardar = [&](const QString &n) {
        // The right matters only when a row would be replaced; a new name needs none. The fields
        // below change after Gravar, so a refusal or a failed write leaves the model with its
        // former name and destination.
        if (Modelos.Localizar(n))
            VerificarDireitoSobreModelo(TDireitoSobreModelo::Alterar, n);
        Modelos.Gravar(n, modelo, tipo);
        ModeloEmEdicao = n;
        ModeloSalvoEmArquivo = false;
        QSignalBlocker bloqueio(edtModelo);
        if (edtModelo->findText(n) < 0)
            edtModelo->addItem(n);
        edtModelo->setEditText(n);
    };
    if (!salvarComo) {
        if (ModeloSalvoEmArquivo) {
            gravarArquivoDoModelo(ArquivoDoModelo, modelo);
            MensagemInformacao(QStringLiteral("Modelo gravado no arquivo %1").arg(ArquivoDoModelo));
        } else {
            guardar(nome);
        }
        return true;
    }
    const int resposta = Perguntar(QStringLiteral("Salvar %1 como arquivo ?").arg(nome), pbSimNaoCancelar);
    if (resposta == rpSim) {
        const QString arquivo = EscolherArquivoDeModelo(this, nome, true, textoFTO);
        if (arquivo.isEmpty())
            return false;
        if (QFile::exists(arquivo)
            && Perguntar(QStringLiteral("Arquivo %1 já existe, sobrescrever?").arg(arquivo), pbSimNao | pbSegundoBotaoPadrao)
                   != rpSim)
            return false;
        gravarArquivoDoModelo(arquivo, modelo);
        // From here on a plain save rewrites this file, until a save to the table clears the flag.
        ModeloSalvoEmArquivo = true;
        ArquivoDoModelo = arquivo;
        return true;
    }
    // Only an explicit No leads on to saving in the table; Cancel stores nothing.
    if (resposta != rpNao)
        return false;
    QString novo = nome;
    if (PedirNomeDoModelo(novo) != int(ui::ModalResult::Ok))
        return false;
    if (Modelos.Localizar(novo)
        && Perguntar(QStringLiteral("O modelo %1 já existe. Substituir?").arg(novo), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return false;
    guardar(novo);
    return true;
}

void TRelatorioBase::PrepararOpcoes()
{
    pplTamanho->clear();
    // The paper code travels as item data, where AtualizarControles reads it to recognise the
    // custom size.
    for (const report::PaperInfo &p : report::knownPapers())
        pplTamanho->addItem(p.name, p.code);
    pplTamanho->setCurrentIndex(0);
    cbxImpressora->clear();
    cbxImpressora->addItems(ImpressorasDisponiveis());
    // The workstation's default printer, not the first of the list; the stored choice of the
    // window comes after this.
    const int padrao = cbxImpressora->findText(ImpressoraPadrao(), Qt::MatchExactly);
    if (padrao >= 0)
        cbxImpressora->setCurrentIndex(padrao);
    // A filter already in the box is kept; the standard text goes only into an empty one.
    if (memFiltro->toPlainText().isEmpty())
        memFiltro->setPlainText(TextoSemFiltro);
    clbCampos->clear();
    CamposDoFiltro.clear();
    for (int i = 0; i < Campos.fieldCount(); ++i) {
        const db::Field &f = Campos.field(i);
        if (!f.visible())
            continue;
        // Memo fields are left out of the order list but still join the filter fields. The two
        // lists can therefore differ in length, and a row of clbCampos is no index into
        // CamposDoFiltro.
        if (f.dataType() != db::FieldType::Memo && f.dataType() != db::FieldType::WideMemo) {
            // Giving the list to the constructor already adds the item to it.
            auto *item = new QListWidgetItem(f.displayLabel(), clbCampos);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        CamposDoFiltro.emplace_back(&f);
    }
}

void TRelatorioBase::PreencherColunas()
{
    lbxSim->clear();
    lbxNao->clear();
    for (int i = 0; i < Campos.fieldCount(); ++i)
        if (Campos.field(i).visible())
            lbxSim->addItem(Campos.field(i).displayLabel());
}

void TRelatorioBase::DefinirTitulo()
{
    edtTitulo->setPlainText(windowTitle());
}

QString TRelatorioBase::DescricaoDasOpcoes()
{
    return {};
}

QString TRelatorioBase::DescricaoDaOrdem()
{
    // The leading :: reaches the free function; without it the name would mean this method.
    return ::DescricaoDaOrdem(OrdemMarcada());
}

QString TRelatorioBase::ObterDescricaoDoFiltro()
{
    if (cbxIgnorarFiltro->isChecked() || memFiltro->toPlainText() == TextoSemFiltro)
        return {};
    return memFiltro->toPlainText();
}

QStringList TRelatorioBase::OrdemMarcada() const
{
    QStringList r;
    // The order of the rows is the order of sorting: the topmost checked item becomes the first
    // ORDER BY column.
    for (int i = 0; i < clbCampos->count(); ++i)
        if (clbCampos->item(i)->checkState() == Qt::Checked)
            r << clbCampos->item(i)->text();
    return r;
}

void TRelatorioBase::AplicarOrdem()
{
    db::Dataset &q = ObterQueryPrincipal();
    const QString sql = AplicarOrdemNoSQL(q.sqlText(), MontarClausulaDeOrdem(OrdemMarcada(), CamposDoFiltro));
    // The query is closed and given new text only if the clause changed something; with nothing
    // checked it stays as it is.
    if (sql != q.sqlText()) {
        q.close();
        q.setSql(sql);
    }
}

void TRelatorioBase::AplicarFiltroNaQueryPrincipal()
{
    AplicarFiltro(ObterQueryPrincipal());
}

void TRelatorioBase::AplicarFiltro(db::Dataset &dataset)
{
    // Uses the list with the extra fields, whereas AplicarOrdem resolves labels through the
    // query's own fields alone.
    AplicarFiltroNoDataset(dataset, memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked(), CamposDoFiltroComExtras());
}

std::vector<TInfoCampoFiltro> TRelatorioBase::CamposDoFiltroComExtras() const
{
    // The extra fields are lines of the filter dialog like the query's own, so what the
    // operator types on them filters the report too: by the dictionary's title and type.
    std::vector<TInfoCampoFiltro> campos = CamposDoFiltro;
    for (const QString &extra : CamposExtras) {
        // An entry has the form table.field: "Clientes.Cidade" splits at position 8 into
        // "Clientes" and "Cidade". One without a point, or with nothing before it, is skipped.
        const qsizetype ponto = extra.indexOf(u'.');
        if (ponto <= 0)
            continue;
        QString titulo, relacionada, chave, descricao;
        db::FieldType tipo = db::FieldType::Unknown;
        int tamanho = 0;
        ObterPropriedadesCampo(extra.mid(ponto + 1), extra.left(ponto), titulo, tipo, tamanho, relacionada, chave,
                               descricao);
        TInfoCampoFiltro c;
        // Without a title in the dictionary, the bare field name becomes the label the filter text
        // is matched against.
        c.Nome = titulo.isEmpty() ? extra.mid(ponto + 1) : titulo;
        c.NomeCompleto = CitarIdentificadorSQL(extra);
        c.TipoDado = tipo;
        c.Tamanho = tipo == db::FieldType::String ? tamanho + 1 : tamanho;
        campos.push_back(c);
    }
    return campos;
}

bool TRelatorioBase::usandoModelo() const
{
    // A checked box does not count while the model page is hidden.
    return pgcInfo->isTabVisible(pgcInfo->indexOf(pgnModelo)) && cbxUsarModelo->isChecked();
}

void TRelatorioBase::AtualizarControles()
{
    bool textual = false;
    // Localizar puts qryRelatorios on the model's row, so the type must be read straight after it.
    // A name that is not stored leaves textual false.
    if (usandoModelo() && Modelos.Localizar(edtModelo->currentText()))
        textual = Modelos.qryRelatorios.fieldByName(QStringLiteral("Tipo")).asString() == TipoModeloFTO;
    const bool modelo = usandoModelo();
    // The child widgets are switched one by one, not the page, so the page itself stays enabled.
    for (QWidget *w : pgnImpressora->findChildren<QWidget *>())
        w->setEnabled(!modelo);
    if (Geracao.ModeloDesabilitaColunas)
        pnlCampos->setEnabled(!modelo);
    for (QWidget *w : pgnElementos->findChildren<QWidget *>())
        w->setEnabled(!textual);
    if (cbxExportar->isChecked()) {
        btnImprimir->setText(QStringLiteral("Exportar..."));
        gbxExportacao->setEnabled(!textual);
        // Without a name to export to there is nothing to do, unless the type asks for one.
        btnImprimir->setEnabled(!Geracao.ExportaPeloNome || !edtExportacao->text().isEmpty() || cbxEmail->isChecked());
        edtExportacao->setEnabled(!cbxEmail->isChecked());
    } else {
        btnImprimir->setText(ImprimirComDialogo || textual ? QStringLiteral("&Imprimir...") : QStringLiteral("&Imprimir"));
        gbxExportacao->setEnabled(false);
        btnImprimir->setEnabled(true);
    }
    btnVisualizar->setEnabled(!textual);
    // Read after the loops above, since they may have disabled pplTamanho; width and height open
    // only for the custom size of an enabled list.
    const bool personalizado = pplTamanho->currentData().toInt() == report::paper::Custom && pplTamanho->isEnabled();
    pplLargura->setEnabled(personalizado);
    pplAltura->setEnabled(personalizado);
    if (pgcInfo->currentWidget() == pgnModelo)
        AtualizarControlesDoModelo();
}

void TRelatorioBase::AtualizarControlesDoModelo()
{
    const auto sel = lbxSim->selectedItems();
    // With none or several rows selected the row is -1, which disables the move buttons and clears
    // the sum and mask controls.
    const int linha = sel.size() == 1 ? lbxSim->row(sel.first()) : -1;
    btnAcima->setEnabled(linha > 0);
    btnAbaixo->setEnabled(linha >= 0 && linha < lbxSim->count() - 1);
    if (linha >= 0) {
        const QString rotulo = sel.first()->text();
        const db::Field *f = ObterCampoPorRotulo(Campos, rotulo);
        // Only a numeric column can be summed; a label without a field counts as not numeric.
        const bool numerico = f && TColunaDoLayout::DoCampo(*f, {}, false).Numerico();
        cbxSomar->setEnabled(numerico);
        cbxSomar->setChecked(numerico && CampoSomado(rotulo));
        edtMascara->setEnabled(true);
        edtMascara->setText(Mascaras.value(rotulo));
    } else {
        cbxSomar->setChecked(false);
        cbxSomar->setEnabled(false);
        edtMascara->clear();
        edtMascara->setEnabled(false);
    }
    const bool modelo = cbxUsarModelo->isChecked();
    // A model in use brings its own columns, so moving them between the two lists is locked
    // meanwhile.
    btnNao->setEnabled(!modelo && !lbxSim->selectedItems().isEmpty());
    btnTodosNao->setEnabled(!modelo && lbxSim->count() > 0);
    btnSim->setEnabled(!modelo && !lbxNao->selectedItems().isEmpty());
    btnTodosSim->setEnabled(!modelo && lbxNao->count() > 0);
}

void TRelatorioBase::MarcarSoma(const QString &rotulo)
{
    // Each label is held once in Somas, however often it is marked. Bold type shows the state in
    // the list, so the two must change together, here and in DesmarcarSoma.
    if (!Somas.contains(rotulo))
        Somas << rotulo;
    for (QListWidgetItem *i : lbxSim->findItems(rotulo, Qt::MatchExactly)) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
}

void TRelatorioBase::DesmarcarSoma(const QString &rotulo)
{
    Somas.removeAll(rotulo);
    for (QListWidgetItem *i : lbxSim->findItems(rotulo, Qt::MatchExactly)) {
        QFont f = i->font();
        f.setBold(false);
        i->setFont(f);
    }
}

void TRelatorioBase::MoverSelecionados(QListWidget *origem, QListWidget *destino)
{
    // From the last to the first: a block of several arrives in reverse order.
    for (int i = origem->count() - 1; i >= 0; --i)
        if (origem->item(i)->isSelected()) {
            // takeItem moves the later rows up, and going backwards keeps the rows still to be
            // visited in place: with 1 and 3 selected, 3 leaves first and 1 stays 1. The item
            // taken belongs to no list until addItem hands it to the other.
            QListWidgetItem *item = origem->takeItem(i);
            item->setSelected(false);
            destino->addItem(item);
        }
}

void TRelatorioBase::SelecionarItem(QListWidget *lista, int indice)
{
    lista->setFocus();
    // std::clamp needs a lower bound not above the upper one, and an empty list would give -1 as
    // the upper. An index past the end falls on the last row: 5 in a list of 3 selects row 2.
    if (lista->count() > 0) {
        indice = std::clamp(indice, 0, lista->count() - 1);
        lista->clearSelection();
        lista->item(indice)->setSelected(true);
        lista->setCurrentRow(indice);
    }
    AtualizarControlesDoModelo();
}

void TRelatorioBase::DefinirIdentificador(const QString &identificador)
{
    // A given identifier always replaces the present one. An empty argument only fills a missing
    // one, so a name once derived stays.
    if (!identificador.isEmpty())
        IdentificadorDoRelatorio = identificador;
    else if (IdentificadorDoRelatorio.isEmpty()) {
        QString nome = CaminhoDasOpcoes.isNull() ? objectName() : CaminhoDasOpcoes;
        static const QRegularExpression sufixo(QStringLiteral("_\\d+$"));
        // A trailing underscore and number are cut, so "RelVendas_2" shares the models of
        // "RelVendas".
        IdentificadorDoRelatorio = nome.remove(sufixo);
    }
}

QString TRelatorioBase::ChaveDoModelo()
{
    DefinirIdentificador({});
    return ChaveDaEscolhaDoModelo(IdentificadorDoRelatorio);
}

void TRelatorioBase::MemoriaBeforeRestorePlacement()
{
    TJanela::MemoriaBeforeRestorePlacement();
    if (CaminhoDasOpcoes.isNull())
        return;
    // The registry path is fixed when the storage is configured: name first, then configure.
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    Memoria.setFormName(CaminhoDasOpcoes);
    ConfigurarMemoriaRegistro(Memoria, StorageRegistry);
}

void TRelatorioBase::MemoriaRestorePlacement()
{
    // A stored line whose field is gone is skipped and takes no place.
    int posicao = 0;
    // Moves each stored line to the next place from the top and checks it. With fields A, B, C and
    // stored lines "B" and "Descendente por A", B goes to 0 and A to 1, giving B, "Descendente por
    // A", C.
    for (const QString &linha : std::as_const(strOrdem)) {
        const QString rotulo = linha.startsWith(PrefixoDescendente) ? linha.mid(PrefixoDescendente.size()) : linha;
        for (int j = 0; j < clbCampos->count(); ++j) {
            QString texto = clbCampos->item(j)->text();
            // The prefix is dropped on both sides, so a field is found whether its row or its
            // stored line is descending.
            if (texto.startsWith(PrefixoDescendente))
                texto = texto.mid(PrefixoDescendente.size());
            if (texto != rotulo)
                continue;
            QListWidgetItem *item = clbCampos->takeItem(j);
            clbCampos->insertItem(std::min(posicao++, clbCampos->count()), item);
            QSignalBlocker bloqueio(clbCampos);
            item->setText(linha);
            item->setCheckState(Qt::Checked);
            // The rows have moved, so the inner search must not go on with its old index.
            break;
        }
    }
    if (ModuloDados) {
        // Must come before Abrir: ChaveDoModelo fills IdentificadorDoRelatorio when it is still
        // empty.
        const QString chave = ChaveDoModelo();
        Modelos.Abrir(IdentificadorDoRelatorio);
        {
            QSignalBlocker bloqueio(edtModelo);
            edtModelo->clear();
            edtModelo->addItems(Modelos.Nomes());
        }
        // Comes after the list is refilled, because clearing the combo box also empties its text.
        RestaurarEscolhaDoModelo(chave);
    }
}

void TRelatorioBase::MemoriaSavePlacement()
{
    if (ModuloDados)
        GuardarEscolhaDoModelo(ChaveDoModelo());
}

void TRelatorioBase::FormClose(TAcaoFechamento &acao)
{
    // Saved before the base class handles the close, while the controls still hold the operator's
    // choice.
    MemoriaSavePlacement();
    TJanela::FormClose(acao);
}

void TRelatorioBase::RestaurarEscolhaDoModelo(const QString &chave)
{
    const TEscolhaDoModelo e = ::RestaurarEscolhaDoModelo(chave);
    // Set as free text, so a stored name no longer in the list still appears; Localizar decides
    // later whether the model exists.
    edtModelo->setEditText(e.Nome);
    cbxUsarModelo->setChecked(e.Usar);
}

// Passes only the name and the check mark, so Outras stays at its empty default.
void TRelatorioBase::GuardarEscolhaDoModelo(const QString &chave)
{
    ::GuardarEscolhaDoModelo(chave, {edtModelo->currentText(), cbxUsarModelo->isChecked()});
}
