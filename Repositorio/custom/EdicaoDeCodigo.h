#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/CodeEditorDialogs.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TCompiladorPascal;
class TEvento;
class TLibCamposAgregados;
class TObjTabela;
namespace settings {
class RegistryStorage;
}
namespace ui {
class CodeEditor;
class DatasetGrid;
}

// What the Pascal and the SQL editors share: the code, the result and message pages, the
// status bar of typing mode, line and column, find and replace, the colours kept with the
// window, and the question on closing with a text that differs from the one last loaded or
// saved.
class TEdicaoDeCodigo : public QWidget {
    Q_OBJECT
public:
    explicit TEdicaoDeCodigo(QObject *dono);
    ~TEdicaoDeCodigo() override;

    ui::CodeEditor *edtCodigo = nullptr;
    QTabWidget *pgcResultado = nullptr;
    QWidget *tbsResultado = nullptr;
    QWidget *tbsMensagens = nullptr;
    ui::DatasetGrid *grdResultado = nullptr;
    QPlainTextEdit *edtMsg = nullptr;
    QLabel *lblModo = nullptr, *lblLinha = nullptr, *lblColuna = nullptr;
    QToolButton *btnExecutar = nullptr, *btnSalvar = nullptr;
    QAction *actExecutar = nullptr, *actSalvar = nullptr, *actLocalizar = nullptr, *actLocalizarProxima = nullptr,
            *actSubstituir = nullptr, *actCores = nullptr;
    // "&Editar": the code editor's own editing, enabled as it allows.
    QAction *actDesfazer = nullptr, *actRecortar = nullptr, *actCopiar = nullptr, *actColar = nullptr,
            *actExcluir = nullptr, *actSelecionarTudo = nullptr;
    settings::FormStorage Memoria;

    bool Modificado() const;
    void TirarInstantaneo();
    // The find and replace dialog, opened by "&Localizar..." and "&Substituir..." with the
    // selection or the word at the caret.
    ui::FindReplaceDialog *dlgLocalizar = nullptr;
    // Finds the text from the caret; a text that is not there is told as a warning.
    bool Localizar(const QString &texto);
    // The last search again, with the options the dialog had.
    bool LocalizarProxima();
    // Replaces every occurrence; none is told as Localizar tells it.
    int Substituir(const QString &texto, const QString &novo);
    void AtualizarAcoes();

    virtual void Salvar() = 0;
    virtual void ExecutarComando() = 0;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void LimparMensagens();
    void AtualizarStatus();

private:
    QString instantaneo_;
    ui::CodeSearch ultimaBusca_;
    std::shared_ptr<settings::RegistryStorage> registro_;
    bool restaurado_ = false;
};

// The Pascal source of a routine: saved (stored, the global units read again, compiled, never
// run), run when it is a stand-alone routine, or its screen's events fired from the drop-down
// of Executar.
class TEdicaoDeCodigoPascal : public TEdicaoDeCodigo {
    Q_OBJECT
public:
    explicit TEdicaoDeCodigoPascal(QObject *dono);
    ~TEdicaoDeCodigoPascal() override;

    // `proprio`: the editor owns the host (opened on a routine id).
    void Iniciar(TCompiladorPascal *host, const TEvento *evento, bool proprio = false);
    // The caret in the event's procedure; a procedure the text lacks is added before the
    // text's last line.
    void IrParaEvento(const TEvento &evento);
    void AtualizarTitulo();
    // Reloads the host's routine (not the text).
    void Atualizar();
    void ExecutarEventoDoMenu(const QString &legenda);
    void AtualizarMenuDeEventos();

    void Salvar() override;
    void ExecutarComando() override;

    TCompiladorPascal *Compilador() const;
    QMenu *ppmExecutar = nullptr;

private:
    QPointer<TCompiladorPascal> host_;
    std::unique_ptr<TCompiladorPascal> hostProprio_;
};

TEdicaoDeCodigoPascal *ObterEdicaoDeCodigoPascalAberta(QObject *dono, int idPrgAgr);
// On a routine id: an editor (and host) of its own, owned by `dono`.
TEdicaoDeCodigoPascal *ExecutarEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr, bool permitirExecutar);
// On a window's host at one of its events.
TEdicaoDeCodigoPascal *ExecutarEdicaoDeCodigoPascal(TCompiladorPascal &host, const TEvento *evento);
void FecharEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr);
void AtualizarEdicaoDeCodigoPascal(QObject *dono, int idPrgAgr);

// The SQL of a routine (its database object made again from the text, Status by whether that
// worked) or of a file or nothing (the text, or its selection, run as it is). Only an
// administrator opens it.
class TEdicaoDeCodigoSQL : public TEdicaoDeCodigo {
    Q_OBJECT
public:
    explicit TEdicaoDeCodigoSQL(QObject *dono);
    ~TEdicaoDeCodigoSQL() override;

    // `texto`: a routine id, a file name or empty.
    void Iniciar(const QString &texto, TLibCamposAgregados *motor);
    void Atualizar();
    void AtualizarTitulo();
    // True when the command ran (or the object was made); a failure goes to the messages.
    bool Executar(bool validar);

    void Salvar() override;
    void ExecutarComando() override { Executar(false); }

    int IdPrgAgr() const { return id_; }
    QString NomeDoArquivo;
    // Asked for a file name at the first save of a text without one; empty cancels.
    std::function<QString()> PedirNomeDoArquivo;

    db::Dataset qryPrgAgr{QStringLiteral("qryPrgAgr")};
    db::Dataset qryPrgAgrPar{QStringLiteral("qryPrgAgrPar")};
    db::Dataset qryComando{QStringLiteral("qryComando")};
    db::DataSource dtsComando;

signals:
    // A routine's text stored, with the Status it ends with; the windows that show it follow.
    void RotinaSalva(int idPrgAgr);

private:
    QString Script(const QString &texto);
    void AbrirRotina();
    int id_ = -1;
    QPointer<TLibCamposAgregados> motor_;
    std::unique_ptr<TLibCamposAgregados> motorProprio_;
};

TEdicaoDeCodigoSQL *ObterEdicaoDeCodigoSQLAberta(QObject *dono, int idPrgAgr);
TEdicaoDeCodigoSQL *AbrirEdicaoDeCodigoSQL(QObject *dono, int idPrgAgr, TLibCamposAgregados *motor);
// The stand-alone editor, owned by the application; refused to anyone but an administrator.
TEdicaoDeCodigoSQL *AbrirEditorSQLAvulso(const QString &texto);
void FecharEdicaoDeCodigoSQL(QObject *dono, int idPrgAgr);

// Gives the customisation's "Definir eventos" its editor.
void RegistrarEdicaoDeCodigo();
