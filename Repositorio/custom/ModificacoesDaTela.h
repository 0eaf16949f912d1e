#pragma once
#include "platform/ui/Geometry.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QGroupBox;
class QPushButton;
class QTabWidget;
class TCompiladorPascal;
class TLibCamposAgregados;
namespace db {
class Field;
}
namespace ui {
class DatasetGrid;
class ScrollBox;
class Splitter;
}

// The switches of an engine grid.
enum class TOpcaoDoGrid {
    LargurasProporcionais, // the column widths follow the grid's width
    RedimensionarColunas,  // the user may drag the column borders
};

// The tag of the grids the engine makes.
inline constexpr int TagDeGridDoMotor = 983478;

// The stored modifications of a window (table FormAgr) rebuilt on the live window: new
// panels, tabs, tabbed panels and button bars, fixed or variable sizes; the fields, the
// redesigns and the stored sizes through the engine's hooks. Every component made here is
// owned by the window.
class TModificacoesDaTela {
public:
    explicit TModificacoesDaTela(TLibCamposAgregados &motor);
    TModificacoesDaTela(QWidget *janela, bool depuracao, TCompiladorPascal *compilador = nullptr);

    // What the engine does around the build.
    // Debug mode: the engine's mouse handler on the scroll boxes, buttons, grids and page
    // controls made here.
    std::function<void(QWidget *)> LigarMouse;
    // After the containers, and again after the fields.
    std::function<void()> AplicarDimensoesGuardadas;
    // Once per kind and target, in the order of their first rows: "Campo editado" (the
    // fields edited on that target), then "Redesenho de painel".
    std::function<void(const QString &tipo, QWidget *alvo)> AplicarAdiado;
    // Debug mode, at the end: the customisation menu and the resize handler.
    std::function<void()> LigarMenuDeCustomizacao;
    // A double click on an image column of a grid made here (any other fires its event).
    std::function<void(ui::DatasetGrid *, db::Field *)> AbrirEditorDeImagem;

    // The window's script host: the engine's, or the one given; null leaves the buttons and
    // grids made here without script events.
    TCompiladorPascal *Compilador() const;

    // The routine's rows in three stages; outside debug mode a row that fails is logged and
    // the next one applied, in debug mode the error leaves.
    void MontarModificacoesDoForm();                // the routine of the engine's script host
    void MontarModificacoesDoForm(int idPrgAgr);
    // One modification: its pairs go to FormAgrParametros; kinds other than the three that
    // build containers do nothing (null).
    QWidget *AplicarModificacao(QWidget *alvo, const QString &nome, const QString &parametros);
    QWidget *AcrescentarPainel(QWidget *alvo);
    ui::ScrollBox *NovaGuia(QWidget *alvo);
    QTabWidget *EmbutirEmPainelComGuias(QWidget *alvo);

    // The window for its own base name, else its windowed component of that name.
    QWidget *ObterAlvo(const QString &painel) const;

    QPushButton *CriarBotao(QWidget *pai, const QString &texto);
    ui::ScrollBox *CriarScrollBox(QWidget *pai, const QString &nome, ui::Align alinhamento);
    QGroupBox *CriarGroupBox(QWidget *pai, const QString &nome, const QString &legenda, ui::Align alinhamento);
    QWidget *CriarPainel(QWidget *pai, const QString &nome, ui::Align alinhamento);
    ui::Splitter *CriarSplitter(const QString &nome, ui::Align alinhamento, QWidget *controle);
    ui::DatasetGrid *CriarGrid(QWidget *pai, const QString &nome, ui::Align alinhamento);

    QStringList FormAgrParametros;
    QString ObterParametro(QWidget *controle, const QString &nome, bool obrigatorio = false) const
    {
        return ObterParametro(controle, nome, obrigatorio, FormAgrParametros);
    }
    QString ObterParametro(QWidget *controle, const QString &nome, bool obrigatorio, const QStringList &lista) const;

    int ObterAlturaOcupada(QWidget *container) const;

    static void CopiarPosicao(QWidget *origem, QWidget *destino);
    static void TransferirControles(QWidget *origem, QWidget *destino);
    static QWidget *ObterWcDeFundo(QWidget *controle, QString *codigo = nullptr);
    static QWidget *ObterPainelIrmao(QWidget *controle);
    static void TrocarDimensaoFixa(QWidget *controle);
    static void FixarDimensao(QWidget *alvo);
    static void VariarDimensao(QWidget *alvo);
    static void VincularPainel(QWidget *container, QWidget *novoPai);
    static void ReordenarTabulacao(QWidget *container);

    static void AlterarOpcaoDoGrid(ui::DatasetGrid *grade, TOpcaoDoGrid opcao, bool incluir);
    static bool OpcaoDoGrid(const ui::DatasetGrid *grade, TOpcaoDoGrid opcao);
    // "LarguraColuna=Fixa" switches the proportional widths off, anything else on.
    static void AplicarAjustesEmGrid(ui::DatasetGrid *grade, const QString &parametros);
    // The grid's "Ajustes em grid" row of the routine, when there is one.
    void RestaurarAjustesEmGrid(ui::DatasetGrid *grade);

private:
    QString NomeBaseDaJanela() const;
    void Possuir(QWidget *componente, const QString &nome) const;
    void Conectar(QWidget *controle) const;
    QWidget *CriarBarraDeBotoes(QWidget *alvo, const QString &nome, const QString &onde, const QString &botoes);
    void LigarEventosDoGrid(ui::DatasetGrid *grid);

    QPointer<QWidget> janela_;
    bool depuracao_ = false;
    TLibCamposAgregados *motor_ = nullptr;
    TCompiladorPascal *compilador_ = nullptr;
    int idPrgAgr_ = 0;
};

// The buttons of a button bar ("|" between buttons, "~" between a button's parts), each line
// the comma text of its parts.
QStringList SepararLinhasDeBotoes(const QString &texto);
