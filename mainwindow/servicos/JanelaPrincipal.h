#pragma once
#include <QString>
#include <QStringList>

class QListWidget;
class QTimer;

// What the services below the modules ask of the main window. The shell implements it and
// announces itself while it lives; without one (a module tested alone) every item may run
// and no system is selected.
class TJanelaPrincipal {
public:
    // Whether the connected operator may run an item now.
    virtual bool ItemLiberado(const QString &nome) const = 0;
    virtual QString ObterSistemaSelecionado() const = 0;
    // Selects one of the 19 systems by its code, as its control-bar item does.
    virtual void SelecionarSistemaPorCodigo(const QString &codigo) = 0;
    // The company parameter ManutençãoIntegrada of the connection ("S" unless set).
    virtual bool ManutencaoIntegrada() const = 0;
    // Fills a list with the systems of the control bar, in its order and by its texts; without
    // a control bar, every system in the table's order.
    virtual void PreencherListaDeSistemas(QListWidget *lista);
    // Whether the connected operator is one of the server's administrators.
    virtual bool OperadorAdministrador() const { return false; }
    // The window's title before a company named it.
    virtual QString TituloBase() const { return {}; }
    // Items whose Tag or hidden state changed while connected: shown or hidden again in the
    // bar as the selected system and the operator's rights say.
    virtual void ReaplicarItensDoMenu(const QStringList &nomes) { (void)nomes; }
    // Reads the company's background picture again.
    virtual void RecarregarFundo() {}
    // The timer of the works readjustment notices; none without a shell.
    virtual QTimer *TimerDoReajuste() { return nullptr; }

protected:
    ~TJanelaPrincipal() = default;
};

// Every system in the table's order, by the texts of the control bar.
void PreencherComTodosOsSistemas(QListWidget *lista);

TJanelaPrincipal *JanelaPrincipal();
// The shell calls this with itself when it is built and with null when it goes.
void DefinirJanelaPrincipal(TJanelaPrincipal *janela);
