#pragma once
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldType.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

// The customisation engine of one window, owned by it. Until the customisation runtime is
// built it reads the window's routine (when one was asked for) and changes nothing else.
class TLibCamposAgregados : public QObject {
    Q_OBJECT
public:
    explicit TLibCamposAgregados(QObject *dono);
    ~TLibCamposAgregados() override;

    // Hooks the window. `idPrograma` is the requester's routine id (null: the window has no
    // requester): a routine that does not exist sets it to 0, an inactive one tells the
    // operator and sets -1.
    void Iniciar(QWidget *janela, int *idPrograma = nullptr);
    void AoMostrarForm();
    void MontarModificacoesDoForm();
    void RestaurarDimensoes();
    bool EmModoDeDepuracao() const;
    // caption := titulo (or "<Título indefinido>") + " [" + routine name + "]", plus
    // " (Em modo depuração)" in debug mode.
    void DefinirTitulo(const QString &titulo);
    // The title as given, the suffix kept.
    void AlterarTitulo(const QString &titulo);
    // Writes title + suffix back when a routine changed the caption.
    void AtualizarTitulo();
    // The script declaration of a routine's parameter list ("Nome~Tipo~Valor|..."): name=double
    // for "Numérico", name=datetime for "Data", name=String otherwise, joined by ","; empty for
    // an empty list. A row without three columns raises.
    static QString MontarDeclaracaoDosParametros(const QString &definicao);
    // The definition of a user-defined field as name=value lines; empty (null) while the
    // customisation runtime is not there.
    QStringList *MontarDefinicaoDoCampo(const QString &tabela, const QString &campo, QStringList *lista = nullptr);
    QObject *CriarObjetoAgregado(const QString &tipo, const QString &nome, const QStringList &parametros);
    // The SQL type of a user-defined field ("varchar(40)", "decimal(15,2)"); empty when the
    // field has no definition or its type letter is not one of ours.
    QString ObterTipoSQLDoCampo(const QString &tabela, const QString &campo);

    // The row `nome` (ignoring case) of a matrix of name~type~value rows: its value as a number
    // ("Numérico"), a date and time ("Data") or the text. False when no row has the name; a
    // row before it without three columns raises.
    static bool LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor);

    QWidget *Janela() const { return janela_; }
    // The window's routine ("Nome", "Titulo", "Parametros", "Status"), open when one was read.
    db::Dataset qryPrgAgrPorId{QStringLiteral("qryPrgAgrPorId")};

private:
    QPointer<QWidget> janela_;
    QString titulo_;
    QString sufixo_;
    bool comTitulo_ = false;
};

// Base of the objects that screen scripts create.
class TObjetoAgregado : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString ObterTipo() const;
    virtual void Iniciar(const QStringList &parametros);
    virtual void Acionar();
    virtual void AssinalarParametro(const QString &nome, const QVariant &valor, QObject *objeto);
};

// "B" blob, "C" string, "D" date and time, "N" float or integer, "I"/"S" integer, "T" memo.
db::FieldType ObterTipoDeCampoPorLetra(const QString &letra, int tamanho, int decimais);
// The name before its first "_": "ImagemSelecao_1" -> "ImagemSelecao".
QString ObterNomeBase(const QString &nome);
// Appends every name=value pair of `origem` to `destino`.
void CopiarMatrizDeParametros(const QStringList &origem, QStringList &destino);
// The automatic editing screen of a routine; raises while it is not available.
QWidget *CriarAutoEdicao(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                         const QString &nomeSolicitante);

// The name and the value of the first item of a comma text ("Nome=Valor com espaço" gives
// "Valor"; in double quotes the whole item). An empty text holds no item and raises.
void SepararNomeValor(const QString &texto, QString &nome, QString &valor);
// The rows of a parameter matrix ("A~Numérico~1,5|B~Data~01/01/2024"), each as the comma text
// of its columns.
QStringList SepararLinhasDeParametros(const QString &matriz);
// The value of the parameter `nome`: from the name=value lines of `lista` (a plain entry
// first, then its matrix "Parâmetros"), else from the string arguments from `primeiro` to
// `quantidade` - 1 that read as name=value; empty when none has it.
QString ObterValorDoParametro(const QString &nome, const QVariantList &argumentos, int quantidade, int primeiro,
                              const QStringList *lista = nullptr);
// "C" string, "I" integer, "N" float, "D" date and time, "B" blob, "T" memo; empty for others.
QString ObterLetraDoTipoDeCampo(db::FieldType tipo);
