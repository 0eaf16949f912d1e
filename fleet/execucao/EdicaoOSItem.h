#pragma once
// The services of one order edited one at a time, or the execution of several registered at
// once. The rows live in memory: "Aplicar" writes them in a short transaction of its own and
// "Fechar" drops what was not applied, so no transaction is held while the window is open.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QList>
#include <QPointer>

class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class TOSItemGenerico;

class TEdicaoOSItem : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoOSItem(QWidget *dono = nullptr);
    ~TEdicaoOSItem() override;

    // `lista`: the items to work on (empty: every item of the order); `itens`: the caller's item
    // rows, read again on the same row after an apply.
    void Preparar(int numos, int idItem, const QList<int> &lista, QWidget *formulario, db::Dataset *itens, bool registroDeExecucao,
                  int tipoDeOS, bool novo);

    void NovoItem();
    // Writes what was typed; raises (leaving everything unwritten) on a fault.
    void Aplicar();
    void ReplicarExecucao();
    void AtualizarNavegacao();
    int PosicaoDoRegistro();
    QString DescreverItens();

    db::Dataset qryItOSInternaSM{QStringLiteral("qryItOSInternaSM")};
    db::Dataset qryOSInternaSM{QStringLiteral("qryOSInternaSM")};

    TOSItemGenerico *Frame = nullptr;
    QScrollArea *sbxItem = nullptr;
    QWidget *pnlDetalhesDosItens = nullptr;
    QPlainTextEdit *memDetalhes = nullptr;
    QPushButton *btnAnterior = nullptr, *btnProximo = nullptr, *btnNovo = nullptr, *btnAplicar = nullptr, *btnFechar = nullptr;
    QSlider *trbItens = nullptr;

protected:
    void FormClose(TAcaoFechamento &acao) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void btnAplicarClick();
    void btnFecharClick();
    void trbItensChange();
    void OcultarNovo();
    void MostrarItem();
    void LigarReacoes();
    void DATAREALChange();
    void HorimetroRealValidate(db::Field &campo);
    void HorimetroRealChange();
    void MARCREALChange();
    void Descartar();
    QString DescreverItem();

    int numos_ = 0;
    QList<int> lista_;
    QPointer<QWidget> formulario_;
    db::Dataset *itens_ = nullptr;
    bool registroDeExecucao_ = false;
    int tipoDeOS_ = 1;
    bool novo_ = false;
    bool movendo_ = false;
};

// Creates the window over the main window and shows it.
TEdicaoOSItem *AbrirEdicaoOSItem(int numos, int idItem, const QList<int> &lista, QWidget *formulario, db::Dataset *itens,
                                 bool registroDeExecucao, int tipoDeOS, bool novo);
