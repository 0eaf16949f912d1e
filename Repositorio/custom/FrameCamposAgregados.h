#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QAction;
class QTableWidget;

// The fields of one table (its CampoAgr rows, by Ordem) in a read-only grid, edited from there:
// "Incluir novo campo" adds one after the last, a double click edits the current one and the
// grid's "Remover..." removes its definition, each through the field editor.
class TFrameCamposAgregados : public QWidget {
    Q_OBJECT
public:
    explicit TFrameCamposAgregados(QWidget *dono);

    // Shows the fields of `tabela`; new fields are offered only with `permitirNovo` (and a
    // table to add them to).
    void Iniciar(const QString &tabela, bool permitirNovo, const QString &descricao);
    // Reads the fields again, back on the row that was current when asked.
    void AtualizarCampos(bool manterPosicao);

    QString Tabela() const { return tabela_; }
    QString Descricao() const { return descricao_; }
    // The technical name of the current row; empty without one.
    QString CampoAtual() const;
    // True once a field was stored or removed through the frame.
    bool Alterado() const { return alterado_; }

    void lblNovoCampoClick();
    void grdCampoAgrDblClick();
    void ipmRemoverClick();

    QTableWidget *grdCampoAgr = nullptr;
    QLabel *lblNovoCampo = nullptr;
    QMenu *ppmCampos = nullptr;
    QAction *ipmRemover = nullptr;
    // Where the owner puts a link of its own, at the left of the bottom line.
    QWidget *LinhaDeBaixo() const { return linhaDeBaixo_; }

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void AjustarColunas();

    QString tabela_, descricao_;
    QWidget *linhaDeBaixo_ = nullptr;
    bool alterado_ = false;
};
