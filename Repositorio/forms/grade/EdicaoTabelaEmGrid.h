#pragma once
#include "platform/settings/FormStorage.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class TDBChave;
class TTabelaEmGrid;
namespace ui {
class FormPlacement;
}

// The modal dialog around the table-in-grid frame: edits a small table, chooses a row for a
// control or a number, or shows a statement's result. Every caller calls Encerrar first,
// then sets Consulta, Campos and CamposSomenteLeitura when it needs them.
class TEdicaoTabelaEmGrid : public QWidget {
    Q_OBJECT
public:
    explicit TEdicaoTabelaEmGrid(QObject *dono = nullptr);
    ~TEdicaoTabelaEmGrid() override;

    void Encerrar();
    // Edits the whole table; each posted row is written at once.
    void Mostrar(const QString &tabela, const QString &titulo);
    // Chooses a row: its `campo` (empty: the key control's SearchField) becomes the key's
    // text and the key control loads the record. True when a row was chosen.
    bool Editar(const QString &tabela, TDBChave *chave, const QString &titulo, const QString &campo = {},
                bool agregados = false, const QString &opcao = {});
    // The value becomes the text of any control with a text property.
    bool Selecionar(const QString &tabela, QWidget *controle, const QString &titulo, const QString &campo,
                    bool agregados = false, const QString &opcao = {});
    // As Selecionar, written through the edit's mask.
    bool SelecionarPorSQL(const QString &tabela, QLineEdit *edicao, const QString &titulo, const QString &campo,
                          bool agregados = false, const QString &opcao = {});
    // The chosen row's integer value of `campo`, 0 when cancelled.
    int SelecionarNumero(const QString &tabela, const QString &titulo, const QString &campo, bool agregados = false,
                         const QString &opcao = {});
    // Shows Consulta read-only.
    void Consultar(const QString &titulo);

    TTabelaEmGrid *Frame = nullptr;
    QString Tabela;
    QString Consulta, Campos, CamposSomenteLeitura;
    // Values of the parameters named in Consulta, bound at every opening: what a caller
    // restricts the choice by never enters the statement's text.
    QVariantMap Parametros;

    QWidget *pnlGrid = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnFechar = nullptr;
    settings::FormStorage Memoria;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    // Esc is the "Fechar" the dialog shows.
    void keyPressEvent(QKeyEvent *evento) override;
    // A row typed into the table's editing is posted by "Fechar" while the dialog is up and
    // given up by the close box only when the operator says so.
    void closeEvent(QCloseEvent *evento) override;

private:
    void CopiarTextos();
    void ModoDeEdicao(bool edicao);
    // Runs the dialog; true when it closed with OK.
    bool Executar();
    // Posts the pending row after OK: an inserted one only when something was typed.
    void GravarPendente();
    // A row being inserted with something typed in it, or a row changed: what the close box
    // would lose. The cell being typed counts.
    bool LinhaPendente();
    bool LinhaInseridaDigitada() const;
    // Opens the frame read-only for a choice and runs the dialog; the chosen value or null.
    QVariant Escolher(const QString &tabela, const QString &titulo, const QString &campo, bool agregados,
                      const QString &opcao);

    std::unique_ptr<ui::FormPlacement> posicionamento_;
    bool editandoTabela_ = false;
};

// The shared dialog of the main menu's table items, made on first use and owned by the
// application.
extern TEdicaoTabelaEmGrid *EdicaoTabelaEmGrid;
TEdicaoTabelaEmGrid &ObterEdicaoTabelaEmGrid();
