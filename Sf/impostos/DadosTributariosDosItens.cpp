#include "Sf/impostos/DadosTributariosDosItens.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sf::leitura;

namespace sf {

const QStringList &EntradasDosDadosTributarios()
{
    static const QStringList entradas{
        QStringLiteral("cBenef"),        QStringLiteral("CST_IPI"),        QStringLiteral("CST_PIS"),
        QStringLiteral("CST_COFINS"),    QString::fromUtf8("AlíquotaPIS"), QString::fromUtf8("AlíquotaCOFINS"),
        QStringLiteral("CSOSN"),         QStringLiteral("NAT_BC_CRED"),    QStringLiteral("IND_NAT_FRT"),
        QStringLiteral("AliquotaCBS"),   QString::fromUtf8("AlíquotaIBS_UF"), QString::fromUtf8("AlíquotaIBS_Municipio"),
        QString::fromUtf8("ReduçãoAliquotaCBS"), QString::fromUtf8("ReduçãoAliquotaIBS_UF"),
        QString::fromUtf8("ReduçãoAliquotaIBS_Municipio"), QStringLiteral("pDifCBS"), QStringLiteral("pDifIBS_UF"),
        QStringLiteral("pDifIBS_Municipio"), QStringLiteral("FEM"), QStringLiteral("Diferimento"),
        QStringLiteral("AliqDiferimento"),
    };
    return entradas;
}

}

namespace {

bool CSTDeST(const QString &cst)
{
    const QString c = cst.trimmed();
    return c == u"10" || c == u"30" || c == u"70";
}

} // namespace

TEdicaoDadosICMSeIPIDosItens::TEdicaoDadosICMSeIPIDosItens(TEdicaoDocFinanceiro &editor, const sf::FlagsDosDadosTributarios &f)
    : QDialog(&editor)
{
    setObjectName(QStringLiteral("EdicaoDadosICMSeIPIDosItens"));
    setWindowTitle(QString::fromUtf8("Dados tributários: Edição dos valores unitários"));
    const QString conjunto = f.Receber ? QStringLiteral("qryDocrecit") : QStringLiteral("qryDocpagit");
    db::DataSource *fonte = editor.FonteDoConjunto(conjunto);
    db::Dataset *itens = editor.Conjunto(conjunto);
    auto *layout = new QVBoxLayout(this);
    const auto grupo = [&](QGroupBox *&g, const char *nome, const char *titulo, std::initializer_list<const char *> colunas) {
        g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nome));
        auto *form = new QFormLayout(g);
        for (const char *c : colunas) {
            const QString coluna = QString::fromUtf8(c);
            if (!itens || !itens->findField(coluna))
                continue;
            auto *e = new TDBEdicao(g, QStringLiteral("edt") + coluna, fonte, coluna);
            form->addRow(coluna, e);
        }
        layout->addWidget(g);
    };
    const char *icms = f.Receber ? "ICM" : "ICMS";
    const char *substituicao = f.Receber ? "LF_SUBSTRB" : "LF_SUBTRIB";
    grupo(gbxICMS, "gbxICMS", "ICMS",
          {"BASECALC", icms, "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", substituicao, "LF_DIFERIM", "LF_SUSPENS", "LF_OUTRAS"});
    if (f.Receber) {
        QGroupBox *beneficio = nullptr, *diferimento = nullptr;
        grupo(beneficio, "gbxBeneficio", "Código do benefício fiscal:", {"cBenef"});
        if (itens && Texto(*itens, "CODICMS").trimmed() == u"51")
            grupo(diferimento, "pnlDiferimento", "ICMS diferido", {"Diferimento", "AliqDiferimento"});
    }
    grupo(gbxIPI, "gbxIPI", "IPI", {"BASEIPI", "ISENTASIPI", "OUTRASIPI", "CST_IPI"});
    for (const char *c : {"BASEIPI", "ISENTASIPI", "OUTRASIPI"})
        if (TDBEdicao *e = Edicao(QString::fromLatin1(c)))
            e->setEnabled(f.IPI);
    grupo(gbxPISCOFINS, "gbxPISCOFINS", "PIS / COFINS",
          {"CST_PIS", "CST_COFINS", "BasePIS", "AlíquotaPIS", "PIS", "BaseCOFINS", "AlíquotaCOFINS", "COFINS"});
    grupo(gbxSN, "gbxSN", "Simples Nacional", {"CSOSN", "AlíquotaAplicávelSN"});
    gbxSN->setVisible(f.SimplesNacional);
    grupo(gbxICMSSTDevolucao, "gbxICMSSTDevolucao", "ICMS Substituição Tributária ", {"BASESTRIB", "ICMSSTINC"});
    if (f.Receber) {
        grupo(gbxICMSST, "gbxICMSST", "ICMS cobrado anteriormente por Substituição Tributária ", {"BCSTRet", "ICMSSTRet"});
        grupo(gbxAliquotaCargaTributaria, "gbxAliquotaCargaTributaria", "Carga tributária (lei 12741/2012)",
              {"AliquotaCargaTributaria"});
        grupo(gbxFCP, "gbxFCP", "Fundo de Combate à Pobreza", {"FCP", "FEM"});
        const bool stCompleto = f.DevolucaoComST;
        const bool soOValor = !stCompleto && f.SaidaEstornada;
        gbxICMSSTDevolucao->setVisible(stCompleto || soOValor);
        if (TDBEdicao *base = Edicao(QStringLiteral("BASESTRIB")))
            base->setVisible(stCompleto);
        gbxAliquotaCargaTributaria->setVisible(!gbxICMSSTDevolucao->isVisibleTo(this));
        gbxFCP->setVisible(!stCompleto && !soOValor && f.FundoDePobreza);
        const int tipo = editor.TipoDocumento();
        grupo(gbxPedidoCliente, "gbxPedidoCliente", "Dados do Pedido de Compra do Cliente", {"PedidoCliente", "ItemPedidoCliente"});
        gbxPedidoCliente->setVisible(tipo == 14 || tipo == 28 || tipo == 30);
        if (f.Servico)
            for (QGroupBox *g : {gbxICMS, gbxIPI, gbxICMSST, gbxICMSSTDevolucao, gbxAliquotaCargaTributaria, gbxFCP})
                g->setVisible(false);
    } else {
        grupo(gbxNat_Bc_Cred, "gbxNat_Bc_Cred", "Código da base de cálculo dos créditos:", {"NAT_BC_CRED"});
        grupo(gbxImportacao, "gbxImportacao", "Impostos de Importação",
              {"BaseImpostoImportação", "ImpostoImportação", "IOFImportação", "DespesasAduaneiras"});
        grupo(gbxTransporte, "gbxTransporte", "Contratação de Transporte", {"IND_NAT_FRT"});
        gbxImportacao->setVisible(f.Importacao && !f.Servico);
        gbxTransporte->setVisible(f.Transporte && !f.Servico);
        gbxICMSSTDevolucao->setVisible(f.EntradaComST);
        if (TDBEdicao *base = Edicao(QStringLiteral("BASESTRIB")))
            base->setVisible(false);
        if (f.Servico)
            for (QGroupBox *g : {gbxICMS, gbxIPI})
                g->setVisible(false);
    }
    grupo(gbxCBSIBS, "gbxCBSIBS", "CBS / IBS",
          {"vBCIBSCBS", "AlíquotaIBS_UF", "ReduçãoAliquotaIBS_UF", "ValorIBS_UF", "pDifIBS_UF", "vDifIBS_UF",
           "AlíquotaIBS_Municipio", "ReduçãoAliquotaIBS_Municipio", "ValorIBS_Municipio", "pDifIBS_Municipio",
           "vDifIBS_Municipio", "AliquotaCBS", "ReduçãoAliquotaCBS", "ValorCBS", "pDifCBS", "vDifCBS"});
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(fechar);
    layout->addLayout(botoes);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

TDBEdicao *TEdicaoDadosICMSeIPIDosItens::Edicao(const QString &coluna) const
{
    return findChild<TDBEdicao *>(QStringLiteral("edt") + coluna);
}

void TEdicaoDadosICMSeIPIDosItens::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

sf::FlagsDosDadosTributarios TEdicaoDocFinanceiro::FlagsDosDadosTributarios()
{
    sf::FlagsDosDadosTributarios f;
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    db::Dataset *docrecit = Conjunto(QStringLiteral("qryDocrecit"));
    db::Dataset *itens = ItensDoDocumento();
    const QString cstDoReceber = docrecit && docrecit->isActive() ? Texto(*docrecit, "CODICMS") : QString();
    f.FundoDePobreza = receber && CSTDeST(cstDoReceber);
    SaidaEstornadaNoDocumento = tipo == 30 && receber && ValorPositivo(Numero(TabelaEdicao, "DocSaidaEstornado"));
    f.SaidaEstornada = SaidaEstornadaNoDocumento;
    f.EntradaComST = tipo == 7 && !receber && itens && Texto(*itens, "CODICMS").trimmed() == u"60";
    f.DevolucaoComST = (tipo == 19 || tipo == 20 || (tipo == 28 && receber)) && CSTDeST(cstDoReceber);
    if (tipo == 1 || tipo == 2 || tipo == 4)
        f.Servico = true;
    else if (itens && itens->isActive())
        f.Servico = PrimeiroValor(QStringLiteral("select Tipo from REF where NUMREF=:N"), {Valor(*itens, "NUMREF")})
                        .toString()
                        .trimmed()
                        .toUpper()
                    == u"S";
    f.Transporte = ModeloDeTransporte;
    f.Importacao = !receber && UFOrigem.trimmed().toUpper() == u"EX";
    f.SimplesNacional = ModuloDados && EmitenteOptanteSimplesNacional();
    f.IPI = CalculaIPI;
    f.Receber = receber;
    return f;
}

void TEdicaoDocFinanceiro::edtDadosTributariosDropDown()
{
    TAmpulheta ampulheta;
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    if (NaSaidaDaGrade.ExecutarAntesDeAlterarItem)
        NaSaidaDaGrade.ExecutarAntesDeAlterarItem(*itens);
    const auto entradas = [&] {
        QVariantList v;
        for (const QString &c : sf::EntradasDosDadosTributarios())
            v << (itens->findField(c) ? itens->findField(c)->value() : QVariant());
        return v;
    };
    const QVariantList antes = entradas();
    {
        TEdicaoDadosICMSeIPIDosItens dialogo(*this, FlagsDosDadosTributarios());
        ui::runModal(&dialogo);
    }
    // a changed input recomputes the item; book columns typed over stand, and the totals follow
    if (entradas() != antes) {
        CalcularImpostosItem(*itens);
        qryDocfinitCST_PISChange(nullptr);
        qryDocfinitCST_COFINSChange(nullptr);
        if (CalculaIBSCBS)
            CalcularBaseIBSCBSItem(*itens);
    }
    if (NaSaidaDaGrade.ExecutarDepoisDeAlterarItem)
        NaSaidaDaGrade.ExecutarDepoisDeAlterarItem(*itens);
    if (itens->state() != db::DatasetState::Browse)
        itens->post();
    CalcularImpostosItens(*itens, false);
}
