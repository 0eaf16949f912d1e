#pragma once
#include "Repositorio/core/ObjetoAgregado.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QWidget;
namespace db {
class Dataset;
}

// The customisation engine of one window as the windows and the script host reach it. The
// engine itself lives above them and registers how it is made at start-up; until then no
// window is customised.
class TCustomizacao : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Hooks the window. `idPrograma` is the requester's routine id (null: the window has no
    // requester): a routine that does not exist sets it to 0, an inactive one tells the
    // operator and sets -1.
    virtual void Iniciar(QWidget *janela, int *idPrograma) = 0;
    virtual void AoMostrarForm() = 0;
    virtual void MontarModificacoesDoForm() = 0;
    virtual void RestaurarDimensoes() = 0;
    virtual bool EmModoDeDepuracao() const = 0;
    // caption := titulo (or "<Título indefinido>") + " [" + routine name + "]", plus
    // " (Em modo depuração)" in debug mode.
    virtual void DefinirTitulo(const QString &titulo) = 0;
    // The title as given, the suffix kept.
    virtual void AlterarTitulo(const QString &titulo) = 0;
    // Writes title + suffix back when a routine changed the caption.
    virtual void AtualizarTitulo() = 0;
    // The window's routine ("Nome", "Titulo", "Parametros", "Status"), open when one was read.
    virtual db::Dataset &RotinaDaJanela() = 0;
    // The definition of a user-defined field as name=value lines; null when it has none.
    virtual QStringList *MontarDefinicaoDoCampo(const QString &tabela, const QString &campo,
                                                QStringList *lista = nullptr) = 0;
    // An aggregated object of that type ("TField", "TFieldClone", "TEditConsulta",
    // "TEdicaoComConsulta") among the window's, started with the arguments; any other type, or
    // a name the window already has, raises.
    virtual TObjetoAgregado *CriarObjetoAgregado(const QString &tipo, const QString &nome,
                                                 const TArgumentosDoObjeto &argumentos) = 0;
    // The SQL type of a user-defined field ("varchar(40)", "decimal(15,2)"); empty when the
    // field has no definition or its type letter is not one of ours.
    virtual QString ObterTipoSQLDoCampo(const QString &tabela, const QString &campo) = 0;
    // The stored redesign of one of the window's panels put on it again.
    virtual void AplicarRedesenhoDoPainel(QWidget *painel) = 0;
    // A routine's "AgregarObjetoParaExibicao" on a panel: an object (QObject, dataset or field
    // in the QVariant) or a name, with extra name=value lines.
    virtual void AgregarObjetoParaExibicao(QWidget *, const QVariant &, const QStringList & = {}) {}
    // A routine's "ExibirObjetos": the panel built again from the aggregated objects.
    virtual void ExibirObjetos(QWidget *) {}
    // A routine's "DisponibilizarParaExibicao": one "TField" object per field of the dataset.
    virtual void DisponibilizarParaExibicao(db::Dataset &) {}
    // A routine's "AcrescentarCamposAgregados": the user-defined fields of the dataset's table
    // added to it; a statement that lists its columns raises.
    virtual void AcrescentarCamposAgregadosDoScript(db::Dataset &) {}
    // Cancels an insert nothing was typed in (an empty new line of a grid being left); true
    // when it cancelled.
    virtual bool CancelarInclusaoVazia(db::Dataset &) { return false; }
    // The window's entity takes its current values as the base ones (after a load or a save).
    virtual void AtualizarValoresBaseDaEntidade() {}
};

// The engine of a window, owned by `dono`; null while no engine is registered.
TCustomizacao *CriarCustomizacao(QObject *dono);
// The engine a component belongs to: the component itself, or its direct child.
TCustomizacao *ObterCustomizacao(QObject *dono);
using TCriadorDeCustomizacao = std::function<TCustomizacao *(QObject *dono)>;
TCriadorDeCustomizacao DefinirCriadorDeCustomizacao(TCriadorDeCustomizacao criar);

// The automatic editing screen of a routine; raises while none is registered.
QWidget *CriarAutoEdicao(QObject *dono, int idPrgAgr, const QVariantList &parametros, int quantidade,
                         const QString &nomeSolicitante);
using TCriadorDeAutoEdicao = std::function<QWidget *(QObject *dono, int idPrgAgr, const QVariantList &parametros,
                                                     int quantidade, const QString &nomeSolicitante)>;
TCriadorDeAutoEdicao DefinirCriadorDeAutoEdicao(TCriadorDeAutoEdicao criar);
