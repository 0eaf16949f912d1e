#include "CTE/xml/ConstrutorCTe.h"

#include "CTE/xml/TabelasCTe.h"
#include "nfe/xml/ConstrutorNfe.h"

namespace cte {

namespace {

constexpr double kTolerancia = 0.0000004;

class Recusa : public std::exception {
public:
    explicit Recusa(QString m) : mensagem(std::move(m)) {}
    QString mensagem;
};

QString L(const char *t) { return QString::fromUtf8(t); }

struct Escrita {
    const nfe::Registro &m;
    const ChaveCTe &chave;
    const PedidoDeXmlCTe &pedido;
    nfe::LinhasXml xml;

    static int brancos(int nivel) { return nivel * 4; }

    bool homologacao() const { return m.Texto(L("tpAmb")) == u"2"; }

    void valor(int nivel, const QString &tag, const QString &v) { xml.Valor(brancos(nivel), tag, v); }

    // One row of a table, `uf` the party's state column for the abroad sources.
    void elemento(int nivel, const ElementoCTe &e, const QString &uf)
    {
        const QString coluna = e.Coluna ? L(e.Coluna) : QString();
        QString nome = L(e.Elemento);
        QString bruto, texto;
        switch (e.De) {
        case Fonte::Constante:
            bruto = texto = coluna;
            break;
        case Fonte::Chave:
            bruto = texto = coluna == u"cCT" ? chave.cCT : coluna == u"cDV" ? QString::number(chave.cDV) : pedido.TipoEmissao;
            break;
        case Fonte::MunicipioExterior:
        case Fonte::NomeDoExterior:
            if (m.Bruto(uf) == u"EX") {
                bruto = texto = e.De == Fonte::MunicipioExterior ? QStringLiteral("9999999") : QStringLiteral("EXTERIOR");
                break;
            }
            bruto = m.Bruto(coluna);
            texto = m.Texto(coluna);
            break;
        case Fonte::NomeDaParte:
            bruto = m.Bruto(coluna);
            texto = homologacao() ? L(kNomeEmHomologacao) : m.Texto(coluna);
            break;
        case Fonte::Documento:
            bruto = m.Bruto(coluna);
            texto = m.Texto(coluna);
            nome = bruto.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
            break;
        default:
            bruto = m.Bruto(coluna);
            texto = m.Texto(coluna);
        }
        if (e.Condicao == Quando::NaoVazio && bruto.isEmpty())
            return;
        if (e.Condicao == Quando::NaoVazioAposAparar && texto.isEmpty())
            return;
        valor(nivel, nome, texto);
    }

    void tabela(int nivel, std::span<const ElementoCTe> linhas, const QString &uf = {})
    {
        QString aberto;
        for (const auto &e : linhas) {
            if (e.Nivel == 0 && !aberto.isEmpty()) {
                xml.Fechar(brancos(nivel), aberto);
                aberto.clear();
            }
            if (e.De == Fonte::Grupo) {
                aberto = L(e.Elemento);
                xml.Abrir(brancos(nivel), aberto);
            } else if (e.De == Fonte::Tomador) {
                tomador(nivel);
            } else {
                elemento(nivel + e.Nivel, e, uf);
            }
        }
        if (!aberto.isEmpty())
            xml.Fechar(brancos(nivel), aberto);
    }

    void grupo(int nivel, const char *nome, std::span<const ElementoCTe> linhas, const QString &uf = {})
    {
        xml.Abrir(brancos(nivel), L(nome));
        tabela(nivel + 1, linhas, uf);
        xml.Fechar(brancos(nivel), L(nome));
    }

    void tomador(int nivel)
    {
        const QString toma = m.Texto(L("toma"));
        if (toma == u"4") {
            grupo(nivel, "toma4", ElementosDoToma4());
            return;
        }
        xml.Abrir(brancos(nivel), QStringLiteral("toma03"));
        valor(nivel + 1, QStringLiteral("toma"), toma);
        xml.Fechar(brancos(nivel), QStringLiteral("toma03"));
    }

    void prestacao(int nivel)
    {
        xml.Abrir(brancos(nivel), QStringLiteral("vPrest"));
        valor(nivel + 1, QStringLiteral("vTPrest"), m.Texto(L("vTPrest")));
        valor(nivel + 1, QStringLiteral("vRec"), m.Texto(L("vRec")));
        for (const auto &c : ComponentesDoServico()) {
            const QString v = m.Texto(L(c.Coluna));
            if (v.toDouble() <= kTolerancia)
                continue;
            xml.Abrir(brancos(nivel + 1), QStringLiteral("Comp"));
            valor(nivel + 2, QStringLiteral("xNome"), L(c.Nome));
            valor(nivel + 2, QStringLiteral("vComp"), v);
            xml.Fechar(brancos(nivel + 1), QStringLiteral("Comp"));
        }
        xml.Fechar(brancos(nivel), QStringLiteral("vPrest"));
    }

    void impostos(int nivel)
    {
        const QString cst = m.Bruto(L("CST"));
        const GrupoDoCst *g = GrupoDoCstDe(cst);
        if (!g)
            throw Recusa(QStringLiteral("O CST do ICMS \"%1\" do documento não tem grupo no CT-e (00, 20, 40, 41, 51, 60 ou 90).").arg(cst));
        const QStringList elementos = L(g->Elementos).split(u' ');
        if (elementos.contains(u"pRedBC") && m.Texto(L("pRedBC")).isEmpty())
            throw Recusa(QStringLiteral("O CST do ICMS 20 pede o percentual de redução da base de cálculo, que o documento não tem."));
        xml.Abrir(brancos(nivel), QStringLiteral("imp"));
        xml.Abrir(brancos(nivel + 1), QStringLiteral("ICMS"));
        xml.Abrir(brancos(nivel + 2), L(g->Grupo));
        for (const QString &e : elementos) {
            if (e == u"CST") {
                valor(nivel + 3, e, cst.trimmed());
                continue;
            }
            if (e == u"vCred" && !m.Presente(e))
                continue;
            valor(nivel + 3, e, m.Texto(e));
        }
        xml.Fechar(brancos(nivel + 2), L(g->Grupo));
        xml.Fechar(brancos(nivel + 1), QStringLiteral("ICMS"));
        if (m.PresenteAposAparar(L("infAdFisco")))
            valor(nivel + 1, QStringLiteral("infAdFisco"), m.Texto(L("infAdFisco")));
        xml.Fechar(brancos(nivel), QStringLiteral("imp"));
    }

    void normal(int nivel, const DocumentoCTe &d)
    {
        auto v = [&](int n, const char *tag, const char *coluna) { valor(n, L(tag), m.Texto(L(coluna))); };
        xml.Abrir(brancos(nivel), QStringLiteral("infCTeNorm"));
        const int n1 = nivel + 1, n2 = nivel + 2, n3 = nivel + 3, n4 = nivel + 4;
        xml.Abrir(brancos(n1), QStringLiteral("infCarga"));
        v(n2, "vCarga", "vCarga");
        v(n2, "proPred", "proPred");
        v(n2, "xOutCat", "xOutCat");
        xml.Abrir(brancos(n2), QStringLiteral("infQ"));
        v(n3, "cUnid", "cUnid");
        v(n3, "tpMed", "tpMed");
        v(n3, "qCarga", "qCarga");
        xml.Fechar(brancos(n2), QStringLiteral("infQ"));
        xml.Fechar(brancos(n1), QStringLiteral("infCarga"));

        xml.Abrir(brancos(n1), QStringLiteral("infDoc"));
        for (const auto &nota : d.NotasTransportadas) {
            xml.Abrir(brancos(n2), QStringLiteral("infNFe"));
            valor(n3, QStringLiteral("chave"), nota.Texto(L("ChaveNFE")));
            xml.Fechar(brancos(n2), QStringLiteral("infNFe"));
        }
        xml.Fechar(brancos(n1), QStringLiteral("infDoc"));

        xml.Abrir(brancos(n1), QStringLiteral("seg"));
        valor(n2, QStringLiteral("respSeg"), QStringLiteral("4"));
        v(n2, "xSeg", "xSeg");
        v(n2, "nApol", "nApol");
        xml.Fechar(brancos(n1), QStringLiteral("seg"));

        xml.Literal(QString(brancos(n1), u' ') + QStringLiteral("<infModal versaoModal=\"2.00\">"));
        xml.Abrir(brancos(n2), QStringLiteral("rodo"));
        v(n3, "RNTRC", "RNTRC");
        v(n3, "dPrev", "dPrev");
        valor(n3, QStringLiteral("lota"), QStringLiteral("1"));
        xml.Abrir(brancos(n3), QStringLiteral("veic"));
        const QString tpProp = m.Texto(L("tpProp")).isEmpty() ? QStringLiteral("P") : m.Texto(L("tpProp"));
        for (const auto &e : ElementosDoVeiculo()) {
            const QString c = L(e.Coluna);
            if (c == u"tpRod")
                valor(n4, L(e.Elemento), TpRodDoTipo(m.Bruto(L("TipoVeiculo"))));
            else if (c == u"tpProp")
                valor(n4, L(e.Elemento), tpProp);
            else
                elemento(n4, e, {});
        }
        if (tpProp == u"T") {
            xml.Abrir(brancos(n4), QStringLiteral("prop"));
            tabela(nivel + 5, ElementosDoProprietario());
            xml.Fechar(brancos(n4), QStringLiteral("prop"));
        }
        xml.Fechar(brancos(n3), QStringLiteral("veic"));
        xml.Abrir(brancos(n3), QStringLiteral("moto"));
        v(n4, "xNome", "xNomeMoto");
        v(n4, "CPF", "CPFMoto");
        xml.Fechar(brancos(n3), QStringLiteral("moto"));
        xml.Fechar(brancos(n2), QStringLiteral("rodo"));
        xml.Fechar(brancos(n1), QStringLiteral("infModal"));

        // Dangerous goods only for a cargo with its UN number: the group has no sense without it.
        if (m.PresenteAposAparar(L("nONU"))) {
            xml.Abrir(brancos(n1), QStringLiteral("peri"));
            v(n2, "nONU", "nONU");
            v(n2, "xNomeAE", "xNomeAE");
            v(n2, "xClaRisco", "xClaRisco");
            v(n2, "qTotProd", "qTotProd");
            xml.Fechar(brancos(n1), QStringLiteral("peri"));
        }

        const QString situacao = m.Texto(L("Sitpgto"));
        if (situacao == u"Q" || situacao == u"P" || situacao == u"T") {
            xml.Abrir(brancos(n1), QStringLiteral("cobr"));
            xml.Abrir(brancos(n2), QStringLiteral("fat"));
            v(n3, "nFat", "nCT");
            v(n3, "vOrig", "vRec");
            v(n3, "vLiq", "vRec");
            xml.Fechar(brancos(n2), QStringLiteral("fat"));
            for (const auto &dup : d.Vencimentos) {
                if (dup.Texto(L("ValorDup")).toDouble() <= kTolerancia)
                    continue;
                xml.Abrir(brancos(n2), QStringLiteral("dup"));
                valor(n3, QStringLiteral("nDup"), dup.Texto(L("nDup")));
                valor(n3, QStringLiteral("dVenc"), dup.Texto(L("dVenc")));
                valor(n3, QStringLiteral("vDup"), dup.Texto(L("vDup")));
                xml.Fechar(brancos(n2), QStringLiteral("dup"));
            }
            xml.Fechar(brancos(n1), QStringLiteral("cobr"));
        }
        xml.Fechar(brancos(nivel), QStringLiteral("infCTeNorm"));
    }
};

}

ResultadoXmlCTe MontarXmlCTe(const DocumentoCTe &documento, const PedidoDeXmlCTe &pedido)
{
    ResultadoXmlCTe r;
    if (!documento.Movimento) {
        r.Recusa = QStringLiteral("O documento do CT-e não foi encontrado (sem CFOP, local ou filial): nada foi montado.");
        return r;
    }
    const nfe::Registro &m = *documento.Movimento;
    CamposDaChave campos;
    campos.cUF = m.Texto(L("cUF"));
    campos.Ano = m.Texto(L("Ano"));
    campos.Mes = m.Texto(L("Mes"));
    campos.CNPJ = m.Texto(L("CNPJ"));
    campos.Serie = m.Texto(L("SerieChave"));
    campos.Numero = m.Texto(L("Numero"));
    campos.TipoEmissao = pedido.TipoEmissao;
    r.Chave = MontarChaveCTe(campos, pedido.cCT);
    if (r.Chave.Chave.isEmpty()) {
        r.Recusa = r.Chave.Recusa;
        return r;
    }
    Escrita e{m, r.Chave, pedido, {}};
    try {
        e.xml.Literal(QStringLiteral("<CTe xmlns=\"%1\">").arg(L(kNamespaceCTe)));
        e.xml.Literal(QStringLiteral("    <infCte Id=\"CTe%1\" versao=\"2.00\">").arg(r.Chave.Chave));
        e.grupo(2, "ide", ElementosDoIde());
        e.grupo(2, "emit", ElementosDoEmit());
        e.grupo(2, "rem", ElementosDoRem(), L("UFRem"));
        e.grupo(2, "dest", ElementosDoDest(), L("UFdest"));
        e.prestacao(2);
        e.impostos(2);
        e.normal(2, documento);
        e.xml.Literal(QStringLiteral("    </infCte>"));
        e.xml.Literal(QStringLiteral("</CTe>"));
    } catch (const Recusa &x) {
        r.Recusa = x.mensagem;
        return r;
    } catch (const std::exception &x) {
        // A column the rows lack: nothing half-built goes out.
        r.Recusa = QStringLiteral("O CT-e não pôde ser montado: %1").arg(QString::fromUtf8(x.what()));
        return r;
    }
    r.Texto = e.xml.Texto();
    return r;
}

} // namespace cte
