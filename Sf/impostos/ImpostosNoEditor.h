#pragma once
// The tax side of the financial document editor: its switches, set once when the editor is
// built, the tax context of the document, the document tax totals and the members the tax
// handlers leave for each other. The editor holds them as its own members; the routines
// themselves are the tax library's, over the editor's rows (Sf/LinhasDosTributos.h).
#include "tributos/ImpostosItem.h"
#include "tributos/PISCOFINS.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace db {
class Field;
}

namespace sf {

struct MembrosDosTributos : tributos::TotaisDoDocumento, tributos::TotaisPISCOFINS {
    // --- Switches of the construction.
    bool CalculaICMS = false, CalculaIPI = false, CalculaICMSST = false, CalculaIBSCBS = false;
    bool ICMSPorEstados = false;
    bool EmpresaSubstitutaTributaria = false;
    bool STVendaInterestadual = false;
    QString LetraIPINasEntradas;
    bool LocalPorItem = false;
    bool ContabilizaCMV = false;
    bool UsaEmbalagem = false;
    // The flags of the person chosen (its `ContribuinteIPI` is "N").
    bool ClienteSemIPI = false, FornecedorSemIPI = false;
    bool ModeloDeTransporte = false;
    bool PessoaAlterada = false;

    // --- The tax context of the document (CarregarUFsDoDocumento).
    QString UFOrigem, UFDestino;
    QString ContribuinteICMSDoCliente;
    QString BaseICMSReduzidaLocal;
    QString SemCreditoIPILocal;
    double AliquotaSimplesLocal = 0;

    // The CFOP whose register row the editor holds, and that row's scope and application.
    QString CFOPCarregado, DestorigDoCFOP, AplicacaoDoCFOP;
    bool CFOPNoCadastro = false;

    // --- What the handlers leave for each other.
    double TotalCMV = 0;
    double TotalIRRFItens = 0;
    double TotalServicosItens = 0;
    double DiferencaRateioPISCOFINS = 0;
    double DiferencaRateioIBSCBS = 0;
    QString AplicacaoItem;
    bool IPINaBasePISCOFINS = false;
    bool ItemDeMercadoria = false;
    bool ClassificacaoItensDesatualizada = false;
    bool ClienteRetemISS = false;
    double DestinoDIFAL = 0;
    double DestinoISS = 0;
    // The IRRF of a service entry follows its items until the operator keeps a value of their own.
    bool IRRFCalculadoInternamente = true;
    // The IRRF payable's value was typed by the operator, not written by a program (its edit
    // says so by itself while it writes what was typed).
    bool IRRFDigitado = false;
    QDate DataReferencia;

    // The handlers running now: a write of a handler that fires the same handler again, as
    // an item column written inside its own change, is not followed a second time.
    QSet<QString> TributosEmExecucao;
    // A routine writing a batch of the item's columns holds the item's calculation that the rate
    // columns' handler runs at each write: the handler notes it owed (and the column that asked)
    // and the batch's end runs it once, or leaves it to the routine's own calculation right after.
    bool CalculoDoItemRetido = false;
    bool CalculoDoItemDevido = false;
    db::Field *CampoDoCalculoDevido = nullptr;
};

// One run of a tax routine: not entered while it already runs, left on every way out. A field
// handler passes the editor's `Interativo`, so that a program filling a document, a load or a
// save writes its columns without the handlers following them; the operations the editor
// calls itself (the totals, the book columns, the spreads) run whatever the flag.
class ExecucaoDoTributo {
public:
    ExecucaoDoTributo(MembrosDosTributos &m, const QString &nome, bool habilitado = true) : m_(m), nome_(nome)
    {
        entrou_ = habilitado && !m_.TributosEmExecucao.contains(nome_);
        if (entrou_)
            m_.TributosEmExecucao.insert(nome_);
    }
    ~ExecucaoDoTributo()
    {
        if (entrou_)
            m_.TributosEmExecucao.remove(nome_);
    }
    ExecucaoDoTributo(const ExecucaoDoTributo &) = delete;
    ExecucaoDoTributo &operator=(const ExecucaoDoTributo &) = delete;
    explicit operator bool() const { return entrou_; }

private:
    MembrosDosTributos &m_;
    QString nome_;
    bool entrou_ = false;
};

// The kinds that compute CBS and IBS.
bool TipoComIBSCBS(int tipo);

}
