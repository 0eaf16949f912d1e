#pragma once
#include "Repositorio/forms/evolucao/Evolucao.h"

class QTreeWidget;

// The small progress windows of the financial runs: each keeps the phase, bar and button
// and adds the list its caller fills.

class TEvolucaoGeracaoCobranca : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoGeracaoCobranca(QWidget *dono = nullptr);
    // Prints the documents under "Geração de cobrança: Documentos gerados".
    void lblImprimirClick();

    QTreeWidget *lstDocs = nullptr;
    QLabel *lblImprimir = nullptr; // hidden; the caller shows it
    QLabel *lblHaErros = nullptr;  // hidden; the caller shows it

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

class TEvolucaoConciliacao : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoConciliacao(QWidget *dono = nullptr);
};

class TEvolucaoAgrupamento : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoAgrupamento(QWidget *dono = nullptr);
    // A header click: the number column by its integers, the value column by its amounts.
    void LstDocsColumnClick(int coluna);

    QTreeWidget *LstDocs = nullptr;
};

class TEvolucaoFaturamento : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoFaturamento(QWidget *dono = nullptr);

    QTreeWidget *lstDocs = nullptr;
    QLabel *lblFatura = nullptr;
};

class TEvolucaoQuitacao : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoQuitacao(QWidget *dono = nullptr);

    QTreeWidget *lstDocs = nullptr;
    QLabel *lblReporte = nullptr;
};

class TEvolucaoEstornoAgrupamento : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoEstornoAgrupamento(QWidget *dono = nullptr);
    // A header click: the first column by its integers, the second as text.
    void LstDocsColumnClick(int coluna);

    QTreeWidget *LstDocs = nullptr;
};
