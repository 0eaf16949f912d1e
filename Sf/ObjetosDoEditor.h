#pragma once
// The helpers the financial document editor owns. Each editor makes its own, owned by the
// window, so two editors never share one and none outlives its window. Their work (instalments,
// taxes, works balances, reversals, classification, forecasts) arrives with the parts of the
// editor that use them; until then they only carry the facts they are made with.
#include <QObject>

class TEdicaoDocFinanceiro;

// The instalment calculator.
class TCalculaVencimentos : public QObject {
    Q_OBJECT
public:
    explicit TCalculaVencimentos(TEdicaoDocFinanceiro *editor);
    TEdicaoDocFinanceiro *Editor() const;
};

// The tax-data module of one editor.
class TTributos : public QObject {
    Q_OBJECT
public:
    explicit TTributos(TEdicaoDocFinanceiro *editor);
    TEdicaoDocFinanceiro *Editor() const;
};

// The purchase balance of the works' inputs.
class TSaldoInsumoObra : public QObject {
    Q_OBJECT
public:
    explicit TSaldoInsumoObra(TEdicaoDocFinanceiro *editor);
};

// The picker of documents to reverse.
class TEdicaoDocFinanceiroDocsEstornar : public QObject {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroDocsEstornar(TEdicaoDocFinanceiro *editor);
};

class TEdicaoDocFinanceiroPrevisao;

// The classification dialog, told the side and whether forecasts are in use.
class TEdicaoDocFinanceiroCls : public QObject {
    Q_OBJECT
public:
    TEdicaoDocFinanceiroCls(TEdicaoDocFinanceiro *editor, bool receber, bool previsoes);
    bool Receber() const { return receber_; }
    bool Previsoes() const { return previsoes_; }
    TEdicaoDocFinanceiroPrevisao *Previsao = nullptr;

private:
    bool receber_;
    bool previsoes_;
};

// The forecast object of an editor whose kind uses forecasts.
class TEdicaoDocFinanceiroPrevisao : public QObject {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroPrevisao(TEdicaoDocFinanceiro *editor);
};

// The apportionment lines of the construction works.
class TListaRateio : public QObject {
    Q_OBJECT
public:
    explicit TListaRateio(TEdicaoDocFinanceiro *editor);
};
