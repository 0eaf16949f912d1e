#pragma once
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Dataset.h"

#include <QFont>
#include <QMap>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class ImpressaoDeFTO;
class TMontadorDeLayout;
struct CampoPadrao;
class TVisualizacaoDeRelatorio;
namespace report {
class Band;
class Page;
class Report;
class ReportObject;
}

// What sets the generations of report windows apart (the FreeReport 2 window TRelatorioFrp,
// the FastReport 3 and 4 windows TRelatorioFrp3 and TRelatorioFrp4); the rest of the window
// is one code.
struct TGeracaoDoRelatorio {
    const char *Classe; // the class, in error and log texts
    const char *Nome;   // the form's name and first caption
    // What a model stored by the window is written as.
    QString TipoDoModelo;
    // The Impressora tab is shown as a tab (the FastReport windows keep it hidden).
    bool AbaImpressora;
    // Metrics, generated layout and title band on the report's last page, not its first.
    bool UltimaPagina;
    // The title band is made after the main query is checked and the layout generated.
    bool TituloAposLeiaute;
    // The design road opens the main query too (and may ask about an empty result).
    bool ProjetoAbreConsulta;
    // An export goes to the name in edtExportacao by its extension; otherwise the type
    // chosen asks for its file as an export filter does.
    bool ExportaPeloNome;
    // While a model is used the column choice is disabled too.
    bool ModeloDesabilitaColunas;
    // The dataset the generated expressions name.
    QString DadosDoLeiaute;
    // What the Excel button writes, and the captions that differ.
    TTipoExportacao TipoDoExcel;
    QString LegendaDoExcel, LegendaDoJPEG;
    bool ExcelXML; // a second Excel button, for Excel's XML files
    // The order the type buttons are tested in: the print road's export, the e-mail's
    // attachment and the file-name edit; the last type is taken when none is checked.
    QList<TTipoExportacao> OrdemDaExportacao, OrdemDoAnexo, OrdemDoArquivo;
};

// The options window of a report: order, filter, title elements, printer and paper, model
// and export. Each preview or print creates the report's data form, passes the options
// into it in a fixed order of operations, builds the report from a stored model or a
// generated layout and previews, prints or exports it.
class TRelatorioBase : public TJanela, public TDonoDeDataSets {
    Q_OBJECT
public:
    TRelatorioBase(const TGeracaoDoRelatorio &geracao, QWidget *dono, bool inicializar,
                   std::unique_ptr<TSolicitante> solicitante);
    ~TRelatorioBase() override;

    const TGeracaoDoRelatorio &Geracao;

    // Opções.
    QTabWidget *pgcInfo;
    QWidget *pgnOpcoes, *pgnElementos, *pgnImpressora, *pgnModelo, *pgnExportacao;
    QLabel *lblOrdem;
    QListWidget *clbCampos;
    QPlainTextEdit *memFiltro;
    QPushButton *btnFiltro;
    QCheckBox *cbxIgnorarFiltro;
    // Elementos.
    QPlainTextEdit *edtTitulo;
    QCheckBox *cbxEmpresa, *cbxCNPJ, *cbxIdentificacao, *cbxData, *cbxHora, *cbxOpcoes, *cbxPagina, *cbxRepetir;
    QRadioButton *rbtRodape, *rbtCabecalho;
    QSpinBox *pplSepInfoCab, *pplFonteAltura, *pplFonteLargura;
    // Impressora.
    QComboBox *cbxImpressora;
    QGroupBox *PaperSizeGB, *MarginsGB, *oriTipo;
    QComboBox *pplTamanho;
    QCheckBox *cbxAjAreaPapel;
    QSpinBox *pplLargura, *pplAltura, *mrgSuperior, *mrgInferior, *mrgEsquerda, *mrgDireita;
    QRadioButton *oriRetrato, *oriPaisagem;
    QPushButton *btnFonte;
    QFont Fonte; // the report font (Arial, 8 points)
    // Modelo.
    QWidget *pnlCampos; // the column choice of a generated layout
    QListWidget *lbxSim, *lbxNao;
    QToolButton *btnNao, *btnTodosNao, *btnSim, *btnTodosSim, *btnAcima, *btnAbaixo;
    QCheckBox *cbxSomar;
    QLineEdit *edtMascara;
    QSpinBox *edtEspColuna;
    QCheckBox *cbxUsarModelo;
    QComboBox *edtModelo;
    QPushButton *btnEditarModelo;
    QAction *opmExcluirModelo, *opmExportarModelo, *opmImportarModelo; // MenuModelo of edtModelo
    // Exportação.
    QCheckBox *cbxExportar;
    QGroupBox *gbxExportacao;
    QRadioButton *rbtTexto, *rbtHTML, *rbtRTF, *rbtExcel, *rbtExcelXML, *rbtJPEG, *rbtPDF;
    QCheckBox *cbxEmail;
    QLineEdit *edtExportacao;
    QPushButton *btnArquivoExportacao; // the file dialog of edtExportacao
    // The bar below the page control.
    QWidget *pnlBotoes;
    QPushButton *btnImprimir, *btnVisualizar, *btnCancelar;

    // The main query as the report gives it; the field lists are read from it.
    db::Dataset Campos{QStringLiteral("Campos")};
    QList<db::Dataset *> DataSetsDoScript() override { return {&Campos}; }
    TModelosDeRelatorio Modelos;
    QStringList strOrdem;
    QStringList CamposExtras;
    QStringList Somas;                 // CamposSomados
    QMap<QString, QString> Mascaras;
    bool ImprimirComDialogo = true;    // MostrarDialogoImpressao
    bool TelaGenerica = true;          // LeiauteGerado
    bool TodosOsCampos = false;
    std::vector<TInfoCampoFiltro> CamposDoFiltro; // InfoCamposFiltro
    // Text models (FTO) may be chosen and print through the text-layout job.
    bool PermiteFTO = false;
    // The text-layout print of the last run, as the options dialog confirmed it.
    int TipoFTO = 0;              // 0 simple, 1 with items
    bool PermiteViasFTO = true;   // the dialog offers the copies
    int ViasFTO = 1;
    int LinhasFTO = 66;
    int ColunasFTO = 80;
    int DestinoFTO = 0;           // 0 printer, 1 file, 2 screen
    bool ImpressaoDiretaFTO = false;
    QString StringInicialFTO;
    QString ModeloFTO;            // the model's file-name part
    int ColunasPorPaginaFTO = 80;
    bool AvancoFTO = false;
    int MargemSuperiorFTO = 0;
    // The text-layout job of a run, from IniciarFTO to FinalizarImpressaoFTO.
    std::unique_ptr<ImpressaoDeFTO> ImpressaoFTO;
    TVisualizacaoDeRelatorio *TelaDeVisualizacao = nullptr;
    std::unique_ptr<TMontadorDeLayout> Layout;
    QString IdentificadorDoRelatorio;  // Identificador
    // Where the options are kept when not under the window's name (the generic listings).
    QString CaminhoDasOpcoes;
    // Display labels by field name, given to the main query whenever it opens (the generic
    // listings name their columns themselves and keep the captions here).
    QMap<QString, QString> RotulosDosCampos;
    // Values bound to the main query's parameters of those names whenever it opens, in the
    // window and in every data form made from it.
    QVariantMap ParametrosDoComando;
    void FixarParametrosDoComando(const QVariantMap &parametros);
    void AplicarRotulos(db::Dataset &dataset) const;

    // The order of operations.
    virtual void Inicializar(); // InicializarCustomizacao
    void RegistrarEventosDeScript() override;
    void DispararEvento(const QString &evento, bool atualizar) override;
    void AtualizarControles() override;
    virtual void PrepararOpcoes();
    virtual void PreencherColunas();
    virtual void DefinirTitulo();
    virtual QString DescricaoDasOpcoes();
    virtual QString DescricaoDaOrdem();
    // The name=value pairs the report variables of " Parâmetros" show; none by default.
    virtual QStringList ParametrosDoRelatorio() { return {}; }
    virtual QString ObterDescricaoDoFiltro();
    virtual TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao();
    // The plain data form of the window's generation, prepared, for a report without one of
    // its own.
    virtual TVisualizacaoDeRelatorio *CriarTelaPadrao();
    virtual void AoMontarSemModelo() {}
    virtual void PrepararTelaDeVisualizacao() {}
    virtual void AplicarOrdem();
    virtual void AplicarFiltroNaQueryPrincipal();
    virtual void PassarParametros() {}
    virtual void MontarTitulo();
    virtual db::Dataset &ObterQueryPrincipal();
    virtual void AbrirDataSets();
    virtual void FecharDataSets();
    virtual void MontarTabelas();
    virtual void ConfigurarPagina(report::Page &pagina);
    virtual void LerCampos() {}
    virtual void DesabilitarDataSets();
    virtual void AntesDeImprimir() {}
    virtual void AposImprimir(bool) {}
    // The text-layout road. IniciarFTO makes the data form and the job; PrepararFTO gives the
    // job the main query as its work file, the stored layout and the copies; ImprimirRegistrosFTO
    // prints one document per row under a progress window that can cancel;
    // FinalizarImpressaoFTO frees the job and the data form. Reports with documents of their
    // own override the last three.
    void IniciarFTO();
    virtual void PrepararFTO();
    virtual void ImprimirRegistrosFTO();
    virtual void FinalizarImpressaoFTO();
    // For documents that show several rows side by side: `repeticoes` numbered copies of the
    // dataset's fields as default fields of a work file under `alias` ...
    void AdicionarArquivoTrabalhoFTO(db::Dataset &dataset, std::vector<std::unique_ptr<CampoPadrao>> &lista,
                                     const QString &alias, int repeticoes);
    // ... and the values of the next `repeticoes` rows from the first put into them (zero, a
    // blank date and an empty text past the last row).
    void AdicionarCamposPadraoFTO(db::Dataset &dataset, const QString &alias, int repeticoes);
    virtual void RestaurarEscolhaDoModelo(const QString &chave);
    virtual void GuardarEscolhaDoModelo(const QString &chave);
    // The prepared report exported to a file of the program's private temporary folder, mailed
    // and deleted, whichever way the road ends.
    virtual void EnviarRelatorioPorEmail(const QString &titulo);
    virtual void ExportarAnexo(const QString &arquivo, TTipoExportacao tipo);
    virtual void EnviarPorEmail(const QString &para, const QString &copia, const QString &assunto, const QString &texto,
                                const QString &anexo, int opcao);

    void AplicarFiltro(db::Dataset &dataset);
    // CamposDoFiltro and, after them, the extra fields ("Tabela.Campo") the filter dialog
    // offers.
    std::vector<TInfoCampoFiltro> CamposDoFiltroComExtras() const;
    QStringList OrdemMarcada() const; // the checked items of clbCampos, in list order
    QString ChaveDoModelo();
    void DefinirIdentificador(const QString &identificador);

    // A model the caller gave the window, used when none is chosen on the Modelo tab.
    virtual const QByteArray *ModeloDoChamador() const { return nullptr; }

    // The roads. `ignorarModelo` is the design road.
    void MontarRelatorio(bool ignorarModelo, int modo);
    TVisualizacaoDeRelatorio *Visualizar();
    void btnVisualizarClick();
    void btnImprimirClick(bool doBotao = true);
    TVisualizacaoDeRelatorio *ObterTelaDeVisualizacao();
    // An object of the report by name; with a kind ("Memo", "Line", ...) it must be of it, else
    // "Componente "<nome>" não é da classe "<classe>"". Missing and required raises
    // "Componente "<nome>" não foi encontrado". Bands likewise by name.
    report::ReportObject *ObterObjetoDoRelatorio(const QString &nome, const QString &classe = {},
                                                 bool obrigatorio = true);
    report::Band *ObterBandaDoRelatorio(const QString &nome, bool obrigatorio = true);
    report::Report &ObterRelatorio();
    void EncerrarTelaDeVisualizacao();
    void EsquecerTelaDeVisualizacao() { TelaDeVisualizacao = nullptr; }

    // Exportação tab: the type checked, and the file dialog of edtExportacao ("Nome do
    // arquivo a ser gerado", the checked type's filter, the overwrite question). A file
    // confirmed there is not asked about again when the report is exported to it.
    TTipoExportacao TipoMarcado() const;
    // The first checked type in that order (its last type when none is).
    TTipoExportacao TipoNaOrdem(const QList<TTipoExportacao> &ordem) const;
    void edtExportacaoDialogo();
    QString ArquivoConfirmado;

    // Modelo tab.
    void AtualizarControlesDoModelo();
    // "Excluir este modelo": the chosen model, after the operator confirms.
    void opmExcluirModeloClick();
    // "Exportar..." writes the chosen model to a file of our model format, asking before it
    // overwrites one; "Importar..." reads such a file into the chosen model (a new one named
    // after the file when none is chosen), asking before it replaces one.
    void opmExportarModeloClick();
    void opmImportarModeloClick();

    // The model the designer edits: its name, and the file it was last saved as.
    QString ModeloEmEdicao;
    bool ModeloSalvoEmArquivo = false;
    QString ArquivoDoModelo;
    // "Salvar modelo como...": OK with a name typed (`nome` takes it), else Cancel. With `tipo`
    // a window that takes text models offers "&FTO": 4 when checked, else 5.
    int PedirNomeDoModelo(QString &nome, int *tipo = nullptr);
    // The designer's save. A plain save writes the model in edition (or again the file it was
    // saved as, saying where); "save as" asks "Salvar <nome> como arquivo ?": Yes writes a file,
    // No a model under a new name. Replacing a stored model needs the right to. True when saved.
    bool SalvarModeloDoDesigner(const report::Report &relatorio, bool salvarComo);
    // The save of the text-layout editor: the same road for a model of kind "FTO", its file a
    // ".fto" text.
    void SalvarTextoFTO(const QStringList &linhas, const QString &nome, bool &salvo, bool salvarComo);
    bool SalvarModeloEmEdicao(const QByteArray &modelo, const QString &nome, const QString &tipo, bool salvarComo);
    // The file dialogs of the model menu (tests replace them): a file name, empty when
    // cancelled. Return the one replaced.
    using TDialogoDeArquivo = std::function<QString(QWidget *pai, const QString &inicial, bool salvar)>;
    static TDialogoDeArquivo DefinirDialogoDeModelo(TDialogoDeArquivo dialogo);
    // A model file to write ("Nome do modelo padrão", an existing one not asked about) or to
    // read; empty when cancelled.
    static QString EscolherArquivoDeModelo(QWidget *pai, const QString &nome, bool salvar, bool textoFTO = false);
    // "Editar modelo...": the chosen model in the designer on the report's live rows, or a new
    // one named by the operator (the caption without its colons proposed) that starts from the
    // generated layout and is stored only when the designer saves it.
    void btnEditarModeloClick();
    // A stored text layout in the text editor, saved through SalvarTextoFTO; a new one starts
    // from the text of a new layout over the report's work files and is stored only when saved.
    void EditarTextoDoModelo(const QString &nome, bool novo = false);
    bool CampoSomado(const QString &rotulo) const { return Somas.contains(rotulo); }
    void MarcarSoma(const QString &rotulo);
    void DesmarcarSoma(const QString &rotulo);
    static void MoverSelecionados(QListWidget *origem, QListWidget *destino);
    void SelecionarItem(QListWidget *lista, int indice);

    // The stored options after they were read, and the model choice when they are saved.
    void MemoriaRestorePlacement();
    void MemoriaSavePlacement();

protected:
    void FormClose(TAcaoFechamento &acao) override;
    void MemoriaBeforeRestorePlacement() override;

private:
    // The print road of a text model: the options dialog, then the job over the report's rows.
    void imprimirFTO(const QString &modelo);
    QStringList textoDeNovoModeloFTO();
    void montarFormulario();
    QString metodo(const char *nome) const;
    void exportar();
    void guardarPropriedades();
    QList<struct TColunaDoLayout> colunasDoLayout(db::Dataset &query, bool somatorio);
    void gerarLayout();
    void medirNumeros(db::Dataset &query, QList<struct TColunaDoLayout> &colunas,
                      QList<struct TColunaDoLayout> &somatorio);
    void aplicarImpressora(report::Report &relatorio);
    void aplicarPapel(report::Page &pagina);
    bool usandoModelo() const;
    void ajustarPaginas(report::Report &relatorio, const QFont &fonte, bool comFonte, bool comMargens);
    void abrirPrincipal(bool projeto);
    // A run whose pages go only to the printer, a file written as they are made or the preview: the
    // statements of a generated layout on the plain data form are read forward
    // (TVisualizacaoDeRelatorio::LerParaFrente); a data form of its own may work on its rows.
    bool paraFrente_ = false;
    QList<report::Page *> paginasDoLeiaute() const;
    report::Page &paginaDoLeiaute() const;
};

// The script events of report windows, with the data form as their argument.
inline const QString EventoAoCriarRelatorio = QStringLiteral("AoCriarRelatorio");
inline const QString EventoAoMontarRelatorio = QStringLiteral("AoMontarRelatorio");

// The report's variables, each set as a value: " Identificação" with Nome and Descrição,
// " Parâmetros" with the name=value pairs of `parametros`, " Opções" with Ordem, Filtro and
// Outras.
void DefinirVariaveisDoRelatorio(report::Report &relatorio, const QStringList &parametros, const QString &ordem,
                                 const QString &filtro, const QString &opcoes, const QString &nome,
                                 const QString &descricao);

// The key a title stores its options and models under: its colons turned into blanks.
QString ChaveDoTitulo(const QString &titulo);
